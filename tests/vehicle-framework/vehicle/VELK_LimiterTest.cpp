#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Limiter.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class Limiter : public testing_support::VehicleFixture {
protected:
    // A floating car with a manual gearbox in first gear, the throttle held down, and a limiter
    // of 50 km/h in first gear and 100 in second.
    void SetUp() override {
        VehicleFixture::SetUp();
        car = MakeVehicle("Car", [&](SceneObject& root) {
            enginePart = Child(root, "Engine")->AddComponent<VELK_Engine>();
            gearbox = Child(root, "Gearbox")->AddComponent<VELK_Gearbox>();
            gearbox->transmissionType = VELK_Gearbox::TransmissionType::Manual;
            SceneObject* addons = Child(root, "Addons");
            addons->AddComponent<VELK_OtherAddons>();
            limiter = Child(*addons, "Limiter")->AddComponent<VELK_Limiter>();
            limiter->limitSpeedAtGear = {50.0f, 100.0f};
        });
        car->Rigid()->SetUseGravity(false);
        car->throttleInput_P = 1.0f;
    }

    // Moving at a steady speed: the fuel the engine settles on in each of `frames` frames.
    std::vector<float> FuelAt(float metresPerSecond, int frames = 12) {
        car->Rigid()->SetVelocity(Vector3(0.0f, 0.0f, metresPerSecond));
        std::vector<float> fuel;
        for (int i = 0; i < frames; ++i) {
            Tick();
            fuel.push_back(enginePart->fuelInput);
        }
        return fuel;
    }
    static bool All(const std::vector<float>& values, float value) {
        return std::all_of(values.begin(), values.end(), [&](float v) { return v == value; });
    }

    VELK_CarController* car = nullptr;
    VELK_Engine* enginePart = nullptr;
    VELK_Gearbox* gearbox = nullptr;
    VELK_Limiter* limiter = nullptr;
};

TEST_F(Limiter, CutsTheFuelJustAboveTheGearsLimitInEveryFrame) {
    ASSERT_EQ(car->OtherAddonsManager()->_limiter.Get(), limiter);
    ASSERT_TRUE(enginePart->engineRevLimiter);
    // The engine's rev limiter clears the cut in every physics step (its speed is low here); the
    // limiter still runs before the engine's fuel step in every frame.
    const std::vector<float> above = FuelAt(51.0f / 3.6f);
    EXPECT_TRUE(limiter->limitingNow);
    EXPECT_TRUE(All(above, 0.0f));

    const std::vector<float> at = FuelAt(50.0f / 3.6f);
    ASSERT_LE(car->speed, 50.0f);
    EXPECT_FALSE(limiter->limitingNow);
    EXPECT_TRUE(All(at, 1.0f));

    // Backwards counts by its magnitude.
    FuelAt(-51.0f / 3.6f);
    EXPECT_TRUE(limiter->limitingNow);
}

TEST_F(Limiter, EachGearHasItsOwnLimitAndGearsWithoutOneAreFree) {
    struct Case {
        int gear;
        float kmh;
        bool limiting;
    };
    for (const Case& c : {Case{1, 60.0f, false}, Case{1, 101.0f, true}, Case{2, 250.0f, false},
                          Case{5, 250.0f, false}}) {
        SCOPED_TRACE(c.gear);
        gearbox->currentGear = c.gear;
        const std::vector<float> fuel = FuelAt(c.kmh / 3.6f, 3);
        EXPECT_EQ(limiter->limitingNow, c.limiting);
        EXPECT_EQ(fuel.back(), c.limiting ? 0.0f : 1.0f);
    }
}

TEST_F(Limiter, LeavesTheEnginesRevLimitCutInPlaceBelowItsLimit) {
    limiter->limitSpeedAtGear = {999.0f, 999.0f};
    // Free revving in neutral at full throttle up against the rev limit.
    gearbox->ShiftToN();
    int cutFrames = 0;
    float peak = 0.0f;
    for (int i = 0; i < 240; ++i) {
        Tick();
        cutFrames += enginePart->fuelInput == 0.0f;
        peak = std::max(peak, enginePart->engineRPM);
    }
    EXPECT_FALSE(limiter->limitingNow);
    EXPECT_GT(cutFrames, 10) << "the rev limiter still cuts";
    EXPECT_LT(peak, 0.99f * enginePart->maxEngineRPM);

    // Without the engine's own limiter nothing lingers once the speed is under the limit.
    enginePart->engineRevLimiter = false;
    limiter->limitSpeedAtGear = {0.0f};
    gearbox->currentGear = 0;
    FuelAt(1.0f, 2);
    EXPECT_TRUE(enginePart->cutFuel);
    limiter->limitSpeedAtGear = {999.0f};
    FuelAt(1.0f, 2);
    EXPECT_FALSE(enginePart->cutFuel);
}

TEST_F(Limiter, ResetWhenDisabledAndIdleWithoutAGearbox) {
    FuelAt(60.0f / 3.6f, 2);
    ASSERT_TRUE(limiter->limitingNow);
    limiter->SetEnabled(false);
    EXPECT_FALSE(limiter->limitingNow);
    limiter->SetEnabled(true);

    engine::Destroy(&gearbox->object());
    Tick();
    enginePart->cutFuel = false;
    EXPECT_TRUE(All(FuelAt(60.0f / 3.6f, 3), 1.0f));
    EXPECT_FALSE(enginePart->cutFuel);
}

}  // namespace
