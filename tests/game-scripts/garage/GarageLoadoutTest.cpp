// A catalogue car's customizer applies its loadout over the record at every spawn: what the player
// bought or tuned in the garage must still be on the car in a run after the game restarts.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "content/Assets.h"
#include "content/Maps.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game-scripts/OpenPageButton.h"
#include "game-scripts/SaveManager.h"
#include "game-scripts/UIManager.h"
#include "game-scripts/UIPage.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/garage/VehicleManager.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

constexpr float kStep = 0.02f;

class GarageLoadout : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        Boot();
    }
    void Boot() {
        engine::Time::SetFixedDeltaTime(kStep);
        content::RegisterScenes(rt());
    }
    // The game quits (the stores are written) and starts again on the same data folder.
    void Restart() {
        runtime_.reset();
        engine::RuntimeOptions options;
        options.threadedTasks = false;
        runtime_ = std::make_unique<engine::Runtime>(options);
        content::RegisterAssets();
        Boot();
    }
    void Load(int scene) {
        rt().LoadScene(scene);
        // The customizer applies its loadout a physics step after the car starts.
        Tick(5, kStep);
    }

    engine::SceneObject& Widget(std::initializer_list<std::string> path) {
        engine::Transform* at = &UIManager::Instance()->currentPage->transform();
        for (const std::string& name : path) {
            engine::Transform* next = at->Find(name);
            EXPECT_NE(next, nullptr) << name;
            if (!next) break;
            at = next;
        }
        return at->object();
    }
    void Click(std::initializer_list<std::string> path) {
        Widget(path).GetComponent<engine::Button>()->Click();
        Tick(1, kStep);
    }
    void Set(const std::string& panel, const std::string& slider, float value) {
        Widget({"CustomizePanel", panel, slider + "Slider"})
            .GetComponent<engine::Slider>()
            ->SetValue(value);
    }
    // First start: the owned car's loadout captures its tuning on the stand; then the garage.
    void OpenGarageOnFirstStart() {
        Load(content::kMenuScene);
        Vehicle* stand = VehicleManager::Instance()->Vehicle.Get();
        ASSERT_NE(stand, nullptr);
        VELK_Customizer* customizer = stand->velkVehicleController->Customizer();
        ASSERT_NE(customizer, nullptr);
        ASSERT_TRUE(customizer->GetLoadout().customizationData->initialized);
        SaveManager::Instance()->PlayerProgression.money = 1000.0f;
        engine::FindObjectOfType<OpenPageButton>()->GetComponent<engine::Button>()->Click();
        Tick(1, kStep);
    }
    VELK_CarController* CarInTheNextGamesRun() {
        Restart();
        Load(content::kHighwayDayScene);
        VELK_CarController* car = VELK_SceneManager::Existing()->activePlayerVehicle.Get();
        EXPECT_TRUE(car && car->Customizer());
        return car && car->Customizer() ? car : nullptr;
    }
    static std::array<VELK_WheelCollider*, 2> Wheels(VELK_Axle* axle) {
        return {axle->leftWheelCollider.Get(), axle->rightWheelCollider.Get()};
    }
};

TEST_F(GarageLoadout, BoughtSuspensionAndTuningAreOnTheCarInTheNextGamesRun) {
    OpenGarageOnFirstStart();
    Click({"TabTuning"});
    Set("TuningPanel", "Suspension", 30000.0f);
    Click({"TabSuspension"});
    Set("SuspensionPanel", "Front camber", 4.0f);
    Set("SuspensionPanel", "Rear camber", -2.0f);
    Set("SuspensionPanel", "Front height", 0.3f);
    Set("SuspensionPanel", "Rear height", 0.25f);
    Set("SuspensionPanel", "Front offset", 0.1f);
    Click({"BuyButton"});
    ASSERT_EQ(SaveManager::Instance()->PlayerProgression.money, 900.0f);

    VELK_CarController* car = CarInTheNextGamesRun();
    ASSERT_NE(car, nullptr);
    for (bool front : {true, false}) {
        SCOPED_TRACE(front ? "front" : "rear");
        for (VELK_WheelCollider* wheel : Wheels(front ? car->FrontAxle() : car->RearAxle())) {
            EXPECT_FLOAT_EQ(wheel->camber, front ? 4.0f : -2.0f);
            EXPECT_FLOAT_EQ(wheel->WheelCollider()->suspensionDistance, front ? 0.3f : 0.25f);
            EXPECT_FLOAT_EQ(wheel->offset, front ? -0.1f : 0.0f);
            EXPECT_FLOAT_EQ(wheel->WheelCollider()->suspensionSpring.spring, 30000.0f);
        }
    }
}

TEST_F(GarageLoadout, TuningStoredWithAPaintPurchaseIsOnTheCarInTheNextGamesRun) {
    OpenGarageOnFirstStart();
    Click({"TabTuning"});
    Set("TuningPanel", "Suspension", 30000.0f);
    Click({"TabPaint"});
    engine::Transform& swatches = Widget({"CustomizePanel", "PaintPanel", "Buttons"}).transform();
    swatches.GetChild(1)->object().GetComponent<engine::Button>()->Click();
    Click({"BuyButton"});
    ASSERT_EQ(SaveManager::Instance()->PlayerProgression.money, 500.0f);

    VELK_CarController* car = CarInTheNextGamesRun();
    ASSERT_NE(car, nullptr);
    for (VELK_Axle* axle : {car->FrontAxle(), car->RearAxle()})
        for (VELK_WheelCollider* wheel : Wheels(axle))
            EXPECT_FLOAT_EQ(wheel->WheelCollider()->suspensionSpring.spring, 30000.0f);
}

}  // namespace
