#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "tests/vehicle-framework/customization/CustomizedCarFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/customization/VELK_CustomizationDemo.h"
#include "vehicle-framework/customization/VELK_CustomizationStation.h"
#include "vehicle-framework/customization/VELK_CustomizationTrigger.h"
#include "vehicle-framework/ui/VELK_UIManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vector3;

class CustomizationStations : public customization_test::CustomizedCarFixture {
protected:
    template <class T>
    T* Zone(const std::string& name, Vector3 centre) {
        SceneObject* zone = SceneObject::Create(name);
        zone->transform().SetPosition(centre);
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->SetSize({6.0f, 3.0f, 8.0f});
        box->SetIsTrigger(true);
        return zone->AddComponent<T>();
    }
};

TEST_F(CustomizationStations, StationOpensTheDashboardsCustomizationPanel) {
    customization_test::CustomizedCar car = SpawnCustomized();
    Settle();
    Zone<VELK_CustomizationStation>("Station", {0.0f, 1.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "VELK_UIManager couldn't be found in the scene."));

    SceneObject* canvas = SceneObject::Create("Dashboard");
    auto* ui = canvas->AddComponent<VELK_UIManager>();
    ui->customization = Child(*canvas, "Customization");
    ui->customization->SetActive(false);
    car.parts.body->transform().SetPosition({0.0f, 0.0f, 50.0f});
    Step(2);
    car.parts.body->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(ui->customization->ActiveSelf());
}

TEST_F(CustomizationStations, TriggerReArmsWhenTheVehicleLeavesOrIsGone) {
    VELK_SceneManager::Instance();
    customization_test::CustomizedCar car = SpawnCustomized();
    Settle();
    auto* demo = SceneObject::Create("Demo")->AddComponent<VELK_CustomizationDemo>();
    demo->modificationCanvas = SceneObject::Create("Modification");
    demo->modificationCanvas->SetActive(false);
    auto* trigger = Zone<VELK_CustomizationTrigger>("Trigger", {0.0f, 1.0f, 0.0f});
    trigger->trigger = Child(trigger->object(), "Sign");
    Step(2);
    EXPECT_FALSE(trigger->trigger->ActiveSelf());
    EXPECT_EQ(trigger->vehicle.Get(), car.parts.car);
    EXPECT_TRUE(demo->modificationCanvas->ActiveSelf());
    EXPECT_FALSE(car.parts.car->canControl);

    demo->DisableCustomization();
    EXPECT_TRUE(car.parts.car->canControl);
    car.parts.body->transform().SetPosition({0.0f, 0.0f, 20.0f});
    Step(2);
    EXPECT_FALSE(trigger->trigger->ActiveSelf()) << "20 units away: not yet";
    car.parts.body->transform().SetPosition({0.0f, 0.0f, 31.0f});
    Step(2);
    EXPECT_TRUE(trigger->trigger->ActiveSelf());

    // Customized again, then the vehicle is destroyed: the trigger is offered again too.
    car.parts.body->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Step(2);
    ASSERT_FALSE(trigger->trigger->ActiveSelf());
    engine::Destroy(&car.parts.car->object());
    Step(2);
    EXPECT_TRUE(trigger->trigger->ActiveSelf());
}

}  // namespace
