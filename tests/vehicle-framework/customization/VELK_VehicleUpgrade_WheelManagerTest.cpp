/*
 * Drives a wheel manager by index and checks which wheel models a vehicle shows, which radius its
 * colliders get and what the customizer's loadout records. The first fixture spawns a customized
 * car and lets it settle, so its tests start from wheels reachable through car.parts.wheels. They
 * then read back the visible children of the wheel models, wheelIndex and the log. The second
 * fixture leaves the car out, so its test can build a bare vehicle for the error paths.
 */
#include "vehicle-framework/customization/VELK_VehicleUpgrade_WheelManager.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/physics/WheelCollider.h"
#include "engine/store/Preferences.h"
#include "tests/vehicle-framework/customization/CustomizedCarFixture.h"
#include "vehicle-framework/customization/VELK_ChangableWheels.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using customization_test::CustomizedCar;
using engine::LogLevel;

class Wheels : public customization_test::CustomizedCarFixture {
protected:
    void SetUp() override {
        CustomizedCarFixture::SetUp();
        car = SpawnCustomized();
        Settle();
    }
    // Filters the direct children of the wheel model by their own active flag, which drops the
    // hidden authored model and keeps a live copy.
    static std::vector<engine::SceneObject*> Shown(VELK_WheelCollider* wheel) {
        std::vector<engine::SceneObject*> shown;
        for (engine::Transform* child : wheel->wheelModel->Children())
            if (child->object().ActiveSelf()) shown.push_back(&child->object());
        return shown;
    }

    CustomizedCar car;
};

TEST_F(Wheels, AChosenWheelReplacesTheLastOneMirroredOnTheRightWithItsRadius) {
    // Applied twice so that a first copy exists to be superseded; one call could not show that the
    // older copy goes away.
    car.wheels->UpdateWheel(2);
    car.wheels->UpdateWheel(2);
    Step();  // the superseded copies are destroyed at the end of the frame
    for (VELK_WheelCollider* wheel : car.parts.wheels) {
        // The authored model stays, hidden; of the copies only the latest is left.
        EXPECT_EQ(wheel->wheelModel->Children().size(), 2u) << wheel->object().Name();
        ASSERT_EQ(Shown(wheel).size(), 1u);
        const engine::SceneObject* copy = Shown(wheel).at(0);
        EXPECT_EQ(copy->Name(), "Wheel_Rally(Clone)");
        // The sign of the local x position decides the side: a wheel at x > 0 expects its copy at
        // x scale -1, a mirror image, and the others expect 1.
        const bool right = wheel->transform().LocalPosition().x > 0.0f;
        EXPECT_FLOAT_EQ(copy->transform().LocalScale().x, right ? -1.0f : 1.0f);
        EXPECT_NEAR(wheel->WheelCollider()->radius, 0.33f, 1e-4f);
    }
    EXPECT_EQ(car.customizer->GetLoadout().wheel, 2);
}

TEST_F(Wheels, NoneOrAMissingEntryLeavesTheWheelsAndTheLoadout) {
    car.wheels->UpdateWheel(1);
    car.wheels->UpdateWheel(-1);
    // The index is stored even though nothing is applied, so wheelIndex (-1) and the loadout
    // (still 1) can differ.
    EXPECT_EQ(car.wheels->wheelIndex, -1);
    EXPECT_EQ(Shown(car.parts.wheels[0]).at(0)->Name(), "Wheel_Track(Clone)");
    EXPECT_EQ(car.customizer->GetLoadout().wheel, 1);

    car.wheels->UpdateWheel(9);
    EXPECT_EQ(car.wheels->wheelIndex, 9);
    EXPECT_EQ(
        log.Count(LogLevel::Error, "VELK_ChangableWheels doesn't have that wheelIndex numbered 9"),
        1);
    EXPECT_EQ(car.customizer->GetLoadout().wheel, 1);
}

TEST_F(Wheels, RestorePutsTheCarsOwnWheelBack) {
    car.wheels->UpdateWheel(0);
    car.wheels->Restore();
    EXPECT_EQ(car.wheels->wheelIndex, 0);
    for (VELK_WheelCollider* wheel : car.parts.wheels) {
        const std::vector<engine::SceneObject*> shown = Shown(wheel);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->Name(), car.wheels->DefaultWheelObj()->Name() + "(Clone)");
        EXPECT_NEAR(wheel->WheelCollider()->radius, 0.31f, 1e-4f);
    }
    // The default wheel object works as a template: clones of it are shown while it stays inactive
    // itself.
    EXPECT_FALSE(car.wheels->DefaultWheelObj()->ActiveSelf());
}

class WheelsWithoutModels : public customization_test::CustomizedCarFixture {};

TEST_F(WheelsWithoutModels, AVehicleWithNothingToCopyOrRestoreIsReportedAndLeftAlone) {
    // No wheel models on the vehicle and no wheel 0 in the asset.
    engine::Resources::Register("VELK_ChangableWheels", std::make_shared<VELK_ChangableWheels>());
    VELK_CarController* vehicle = MakeVehicle("Bare", [](engine::SceneObject& root) {
        Child(root, "Wheel")->AddComponent<VELK_WheelCollider>();
        engine::SceneObject* customizer = Child(root, "Customizer");
        customizer->AddComponent<VELK_Customizer>()->saveFileName = "Bare";
        Child(*customizer, "Wheels")->AddComponent<VELK_VehicleUpgrade_WheelManager>();
    });
    Tick();
    VELK_VehicleUpgrade_WheelManager* manager = vehicle->Customizer()->WheelManager();
    EXPECT_EQ(manager->DefaultWheelObj(), nullptr);
    EXPECT_EQ(log.CountContaining("No wheel part with a wheel model was found on Bare"), 1);
    // Without a wheel 0 there is nothing to clone, so the call logs once and wheelIndex still
    // reads 0.
    manager->Restore();
    EXPECT_EQ(log.CountContaining("VELK_ChangableWheels has no wheel 0"), 1);
    EXPECT_EQ(manager->wheelIndex, 0);
}

}  // namespace
