#include <gtest/gtest.h>

#include <cmath>

#include "tests/vehicle-framework/addons/AddonFixture.h"
#include "vehicle-framework/addons/VELK_FuelTank.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

class FuelTank : public testing_support::AddonFixture {
protected:
    // The engine held at 3000 rpm; the tank full at `capacity`.
    void Make(float capacity = 60.0f) {
        car = MakeAddonCar({}, [&](SceneObject& root, VELK_OtherAddons& holder) {
            enginePart = At(root, "Engine")->AddComponent<VELK_Engine>();
            tank = At(holder.object(), "Tank")->AddComponent<VELK_FuelTank>();
            tank->fuelTankCapacity = capacity;
        });
        enginePart->overrideEngineRPM = true;
        enginePart->OverrideRPM(3000.0f);
        Tick(1, 0.0f);  // started: the full tank is taken
    }

    VELK_CarController* car = nullptr;
    VELK_Engine* enginePart = nullptr;
    VELK_FuelTank* tank = nullptr;
};

TEST_F(FuelTank, BurnsByEngineSpeedAndOnlyWhileTheEngineRuns) {
    Make();
    RunFor(10.0f);
    // 3000 rpm × 20 × 0.05 × 0.00001: 0.03 litres a second.
    EXPECT_NEAR(tank->fuelTankCapacity, 60.0f - 0.3f, 1e-3f);
    EXPECT_NEAR(tank->fuelTankFillAmount, 59.7f / 60.0f, 1e-4f);

    enginePart->engineRunning = false;
    tank->fuelTankCapacity = 30.0f;
    RunFor(5.0f);
    EXPECT_FLOAT_EQ(tank->fuelTankCapacity, 30.0f);
    EXPECT_FLOAT_EQ(tank->fuelTankFillAmount, 0.5f);
}

TEST_F(FuelTank, RunningDryStopsTheEngineAndARefilledTankRunsAgain) {
    Make();
    tank->fuelTankCapacity = 0.01f;
    RunFor(1.0f);
    EXPECT_EQ(tank->fuelTankCapacity, 0.0f);
    EXPECT_FALSE(enginePart->engineRunning);

    // Cranked with an empty tank, it dies as soon as it runs.
    enginePart->StartEngine();
    RunFor(1.5f);
    EXPECT_FALSE(enginePart->engineRunning);

    tank->Refill();
    EXPECT_FLOAT_EQ(tank->fuelTankCapacity, 60.0f);
    enginePart->StartEngine();
    RunFor(1.5f);
    EXPECT_TRUE(enginePart->engineRunning);
    EXPECT_LT(tank->fuelTankCapacity, 60.0f);
}

TEST_F(FuelTank, WithoutEngineStopTheEmptyTankLeavesTheEngineRunning) {
    Make();
    tank->stopEngine = false;
    tank->fuelTankCapacity = 0.01f;
    RunFor(1.0f);
    EXPECT_EQ(tank->fuelTankCapacity, 0.0f);
    EXPECT_TRUE(enginePart->engineRunning);
}

TEST_F(FuelTank, RefillAddsPerSecondUpToTheFullTank) {
    Make();
    enginePart->engineRunning = false;
    tank->fuelTankCapacity = 20.0f;
    // Each call takes the time step of the frame it comes after, as from a trigger's hook.
    for (int i = 0; i < 60; ++i) {
        Tick();
        tank->Refill(10.0f);
    }
    EXPECT_NEAR(tank->fuelTankCapacity, 30.0f, 1e-3f);
    for (int i = 0; i < 600; ++i) {
        Tick();
        tank->Refill(10.0f);
    }
    EXPECT_FLOAT_EQ(tank->fuelTankCapacity, 60.0f);
}

TEST_F(FuelTank, AnEmptyFullTankIsReportedOnceAndDoesNothing) {
    Make(0.0f);
    RunFor(1.0f);
    tank->Refill();
    tank->Refill(10.0f);
    EXPECT_EQ(log.CountContaining("the fuel tank's full capacity is 0"), 1);
    EXPECT_EQ(tank->fuelTankCapacity, 0.0f);
    EXPECT_TRUE(std::isfinite(tank->fuelTankFillAmount));
    EXPECT_TRUE(enginePart->engineRunning);
}

}  // namespace
