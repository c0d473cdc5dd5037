#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using engine::SceneObject;

class CarController : public testing_support::VehicleFixture {
protected:
    // Who announced itself, in order: +vehicle for spawned, -vehicle for destroyed.
    struct Announcements {
        std::vector<std::pair<char, VELK_CarController*>> seen;
        engine::Subscription a =
            VELK_Events::OnVELKSpawned.Subscribe([this](VELK_CarController* v) {
                seen.push_back({'+', v});
            });
        engine::Subscription b =
            VELK_Events::OnVELKDestroyed.Subscribe([this](VELK_CarController* v) {
                seen.push_back({'-', v});
            });
    };
};

TEST_F(CarController, EnablingAnnouncesTheVehicleAndDisablingItsRemoval) {
    Announcements heard;
    VELK_CarController* car = MakeVehicle();
    car->SetEnabled(false);
    car->object().SetActive(false);  // already disabled: nothing more
    car->object().SetActive(true);
    car->SetEnabled(true);
    using Seen = std::vector<std::pair<char, VELK_CarController*>>;
    EXPECT_EQ(heard.seen, (Seen{{'+', car}, {'-', car}, {'+', car}}));
}

TEST_F(CarController, EnablingPutsTheRunTimeStateBackToRestButKeepsTheFlags) {
    VELK_CarController* car = MakeVehicle();
    car->engineRPM = 3000;
    car->currentGear = 3;
    car->currentGearRatio = 1.4f;
    car->speed = 80;
    car->direction = -1;
    car->engineRunning = true;
    car->throttleInput_P = 1;
    car->brakeInput_V = 1;
    car->indicatorsAllLights = true;
    car->minEngineRPM = 900;
    car->canControl = false;
    car->externalControl = true;
    car->ineffectiveBehavior = true;

    car->SetEnabled(false);
    car->SetEnabled(true);
    EXPECT_EQ(car->engineRPM, 0.0f);
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_EQ(car->currentGearRatio, 1.0f);
    EXPECT_EQ(car->speed, 0.0f);
    EXPECT_EQ(car->direction, 1);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_EQ(car->throttleInput_P, 0.0f);
    EXPECT_EQ(car->brakeInput_V, 0.0f);
    EXPECT_FALSE(car->indicatorsAllLights);
    EXPECT_EQ(car->minEngineRPM, 900.0f);
    EXPECT_FALSE(car->canControl);
    EXPECT_TRUE(car->externalControl);
    EXPECT_TRUE(car->ineffectiveBehavior);
}

TEST_F(CarController, FrameTakesTheVehicleInputsAgainAndMirrorsNothingWithoutParts) {
    VELK_CarController* car = MakeVehicle();
    car->gearInput_V = 1;
    car->throttleInput_V = 0.7f;
    car->engineRPM = 2000;
    Tick();
    EXPECT_EQ(car->gearInput_V, 0.0f) << "no gearbox gives no gear input";
    EXPECT_EQ(car->throttleInput_V, 0.0f);
    EXPECT_EQ(car->wheelRPM2Speed, 0.0f);
    EXPECT_EQ(car->tractionWheelRPM2EngineRPM, 0.0f);
    EXPECT_EQ(car->targetWheelSpeedForCurrentGear, 0.0f);
    EXPECT_EQ(car->maximumSpeed, 0.0f);
    EXPECT_EQ(car->engineRPM, 2000.0f) << "without an engine the value stays";
}

TEST_F(CarController, AbsoluteSpeedIgnoresTheDirection) {
    VELK_CarController* car = MakeVehicle();
    car->speed = -12.5f;
    EXPECT_FLOAT_EQ(car->absoluteSpeed(), 12.5f);
    EXPECT_FLOAT_EQ(car->physicalSpeed(), -12.5f);
    car->SetCanControl(false);
    EXPECT_FALSE(car->canControl);
}

TEST_F(CarController, ListensForPresetChangesOnlyWhileEnabled) {
    const int before = VELK_Events::OnBehaviorChanged.HandlerCount();
    VELK_CarController* car = MakeVehicle();
    EXPECT_EQ(VELK_Events::OnBehaviorChanged.HandlerCount(), before + 1);
    car->SetEnabled(false);
    EXPECT_EQ(VELK_Events::OnBehaviorChanged.HandlerCount(), before);

    // A copy listens on its own.
    car->SetEnabled(true);
    engine::Instantiate(car->object());
    EXPECT_EQ(VELK_Events::OnBehaviorChanged.HandlerCount(), before + 2);
}

}  // namespace
