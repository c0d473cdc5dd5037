#include <gtest/gtest.h>

#include <algorithm>

#include "arcade-vehicle/AudioSystem.h"
#include "arcade-vehicle/CarSwitcher.h"
#include "arcade-vehicle/GearSystem.h"
#include "arcade-vehicle/MarvekVehicleController.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "tests/arcade-vehicle/ArcadeFixture.h"

namespace {

using arcade_testing::ArcadeCar;
using arcade_testing::CallCounter;
using engine::Vector3;

// The gear system and the engine sound read the controller's state; here the test writes it,
// with the controller itself switched off.
class ArcadeGears : public arcade_testing::ArcadeFixture {
protected:
    void SetUp() override {
        ArcadeFixture::SetUp();
        car = SpawnCar(Vector3(0.0f, 20.0f, 0.0f), engine::IdentityRotation(),
                       [](ArcadeCar& c) { c.body->SetUseGravity(false); });
        car.controller->SetEnabled(false);
        shifts = car.root->AddComponent<CallCounter>();
        car.controller->VehicleEvents.OnGearChange.Add(shifts, "Hit");
        Drive(0.0f, 0.0f);
        Tick();
    }
    void Drive(float kmh, float throttle, bool grounded = true) {
        car.controller->localVehicleVelocity = Vector3(0.0f, 0.0f, kmh / 3.6f);
        car.controller->accelerationInput = throttle;
        car.controller->vehicleIsGrounded = grounded;
    }
    engine::AudioSource& GearSound() const { return *car.audio->GearSound; }
    engine::AudioSource& EngineSound() const { return *car.audio->engineSound; }

    ArcadeCar car;
    CallCounter* shifts = nullptr;
};

TEST_F(ArcadeGears, GearFollowsTheSpeedThresholds) {
    struct Case {
        float kmh;
        float shown;
        int gear;
    };
    // Above 40 km/h the gear is the number of thresholds passed; at or below, it stays.
    const Case cases[] = {{40.5f, 40.0f, 1},   {41.5f, 42.0f, 1},   {81.0f, 81.0f, 2},
                          {120.0f, 120.0f, 2}, {121.0f, 121.0f, 3}, {221.0f, 221.0f, 5},
                          {100.0f, 100.0f, 2}, {0.0f, 0.0f, 2},     {41.0f, 41.0f, 1}};
    EXPECT_EQ(car.gears->currentGear, 1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kmh);
        Drive(k.kmh, 0.0f);
        Tick();
        EXPECT_EQ(car.gears->VehicleSpeed, k.shown) << "whole km/h, halves to even";
        EXPECT_EQ(car.gears->currentGear, k.gear);
        EXPECT_EQ(car.gears->CurrentGearProperty(), k.gear);
    }
}

TEST_F(ArcadeGears, AirborneSpeedLeavesOutTheVerticalPart) {
    car.controller->localVehicleVelocity = Vector3(0.0f, 20.0f / 3.6f, 30.0f / 3.6f);
    car.controller->vehicleIsGrounded = false;
    Tick();
    EXPECT_EQ(car.gears->VehicleSpeed, 30.0f);
    car.controller->vehicleIsGrounded = true;
    Tick();
    EXPECT_EQ(car.gears->VehicleSpeed, 36.0f);
}

TEST_F(ArcadeGears, AShiftWhileAcceleratingForwardOnTheGroundCutsTheThrottle) {
    Drive(81.0f, 1.0f);
    EngineSound().volume = 1.0f;
    Tick();
    EXPECT_EQ(car.gears->currentGear, 2);
    EXPECT_EQ(shifts->calls, 1);
    EXPECT_TRUE(GearSound().isPlaying());
    EXPECT_FALSE(car.controller->CanAccelerate);
    // Set to 0.5, then the engine sound's own frame moves it on by a frame's worth.
    EXPECT_NEAR(EngineSound().volume, 0.5f, 1.0f / 60.0f + 1e-6f);
    RunFor(0.25f);
    EXPECT_FALSE(car.controller->CanAccelerate);
    RunFor(0.1f);
    EXPECT_TRUE(car.controller->CanAccelerate) << "0.3 s later";
}

TEST_F(ArcadeGears, OtherShiftsArePublishedWithoutSoundEventOrCut) {
    struct Case {
        const char* what;
        float kmh, throttle;
        bool grounded;
    };
    const Case cases[] = {{"coasting", 81.0f, 0.0f, true},
                          {"rolling backwards", -81.0f, 1.0f, true},
                          {"in the air", 81.0f, 1.0f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Drive(0.0f, 0.0f);
        Tick();
        Drive(41.0f, 0.0f);
        Tick();
        ASSERT_EQ(car.gears->currentGear, 1);
        EngineSound().volume = 1.0f;
        Drive(k.kmh, k.throttle, k.grounded);
        Tick();
        EXPECT_EQ(car.gears->CurrentGearProperty(), 2);
        EXPECT_EQ(shifts->calls, 0);
        EXPECT_FALSE(GearSound().isPlaying());
        EXPECT_TRUE(car.controller->CanAccelerate);
        EXPECT_NEAR(EngineSound().volume, 0.5f, 1.0f / 60.0f + 1e-6f)
            << "the volume dips on every change";
    }
}

TEST_F(ArcadeGears, SwitchingCarsWithinTheShiftCutGivesTheThrottleBack) {
    ArcadeCar other = SpawnCar(Vector3(10.0f, 20.0f, 0.0f));
    auto* switcher = engine::SceneObject::Create("Switcher")->AddComponent<Tevrin::CarSwitcher>();
    switcher->cars = {car.root, other.root};
    Tick();
    Drive(81.0f, 1.0f);
    Tick();
    ASSERT_FALSE(car.controller->CanAccelerate);
    switcher->SwitchToCar(1);
    Tick();
    switcher->SwitchToCar(0);
    RunFor(1.0f);
    EXPECT_TRUE(car.controller->CanAccelerate);
}

TEST_F(ArcadeGears, EnginePitchClimbsThroughEachGearsBand) {
    Tevrin::AudioSystem& audio = *car.audio;
    const float halfway = (audio.minPitch + audio.maxPitch) / 2.0f;
    // Gear 1 spans 80 km/h, gear 2 120 km/h.
    Drive(40.0f, 0.0f);
    RunFor(2.0f);
    EXPECT_EQ(car.gears->currentGear, 1);
    EXPECT_NEAR(EngineSound().pitch, halfway, 1e-4f);
    EXPECT_NEAR(EngineSound().volume, 0.5f, 1e-4f);

    Drive(100.0f, 1.0f);
    RunFor(2.0f);
    EXPECT_EQ(car.gears->currentGear, 2);
    EXPECT_NEAR(EngineSound().pitch, audio.minPitch + (audio.maxPitch - audio.minPitch) * 100 / 120,
                1e-4f);
    EXPECT_NEAR(EngineSound().volume, 1.0f, 1e-4f) << "throttle turns it up";
}

TEST_F(ArcadeGears, RevvingInPlaceBouncesOffTheLimiter) {
    Tevrin::AudioSystem& audio = *car.audio;
    Drive(0.0f, 1.0f);
    car.controller->handbrakeInput = 1.0f;
    float highest = 0.0f;
    int bounces = 0;
    float last = EngineSound().pitch;
    for (int frame = 0; frame < 300; ++frame) {
        Tick();
        const float pitch = EngineSound().pitch;
        highest = std::max(highest, pitch);
        if (pitch < last - 0.15f) ++bounces;
        last = pitch;
    }
    // It drops as soon as it passes 0.05 below the top, so it is seen within a frame's climb of
    // that.
    EXPECT_GT(highest, audio.maxPitch - 0.05f - 1.0f / 60.0f);
    EXPECT_LE(highest, audio.maxPitch - 0.05f);
    EXPECT_GE(bounces, 3);
}

}  // namespace
