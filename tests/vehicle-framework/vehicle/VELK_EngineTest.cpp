/*
 * Checks the engine part of a test powertrain by writing its public fields, advancing the
 * simulation and reading the fields back. Values that other parts would supply, such as clutch,
 * gear and wheel speed, are pinned on the controller through the hold, so one engine rule can be
 * examined at a time. Most tests walk a table of cases over one shared engine, which means that
 * whatever a step changes has to be written again before the next case. The rules build on each
 * other: throttle and idle make the fuel, the curve and the fuel make the torque, and boost,
 * nitrous and the wheels' speed then scale it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/ControllerHold.h"
#include "tests/support/PowertrainFixture.h"
#include "tests/support/TorqueProbe.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"

namespace {

using testing_support::Powertrain;
using testing_support::TorqueProbe;
using C = VELK_CarController;

// Builds a fresh powertrain for each test. The engine pointer is a shortcut into that powertrain,
// so it is valid only after SetUp has run.
class Engine : public testing_support::PowertrainFixture {
protected:
    void SetUp() override {
        PowertrainFixture::SetUp();
        pt = MakePowertrain();
        engine = pt.engine;
    }

    Powertrain pt;
    VELK_Engine* engine = nullptr;
};

// Idle input is the shortfall below 1000 rpm as a share of 1000, so 500 rpm gives 0.5 and
// standstill gives 1. Fuel is throttle plus idle, capped at 1: 0.3 + 0.5 = 0.8, but 0.9 + 0.5 ends
// at 1. A fuel cut or the top speed of 7000 removes the fuel, the cut leaving the idle input at
// 0.5, while a stopped engine has neither.
TEST_F(Engine, IdleControlAndFuelByEngineSpeed) {
    struct Case {
        float rpm, throttle;
        bool cutFuel, running;
        float idle, fuel;
    };
    // Idle speed 1000 for the default minimum of 750.
    const Case cases[] = {
        {500, 0.0f, false, true, 0.5f, 0.5f},  {0, 0.0f, false, true, 1.0f, 1.0f},
        {1000, 0.0f, false, true, 0.0f, 0.0f}, {1500, 0.0f, false, true, 0.0f, 0.0f},
        {500, 0.3f, false, true, 0.5f, 0.8f},  {500, 0.9f, false, true, 0.5f, 1.0f},
        {7000, 0.3f, false, true, 0.0f, 0.0f}, {500, 0.3f, true, true, 0.5f, 0.0f},
        {500, 0.3f, false, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rpm << " rpm, throttle " << c.throttle);
        engine->engineRPM = c.rpm;
        engine->cutFuel = c.cutFuel;
        engine->engineRunning = c.running;
        pt.car->throttleInput_P = c.throttle;
        FrameOnly();
        EXPECT_FLOAT_EQ(engine->idleInput, c.idle);
        EXPECT_FLOAT_EQ(engine->fuelInput, c.fuel);
    }
}

TEST_F(Engine, TorqueFollowsTheCurveBetweenAndOutsideItsKeys) {
    FeedTorque(pt, 300.0f);
    // Flat outside the keys; zero tangents put the midpoints at the mean of their keys.
    const std::pair<float, float> cases[] = {{300, 0.8f},  {750, 0.8f},    {2625, 0.9f},
                                             {4500, 1.0f}, {5750, 0.925f}, {7000, 0.85f},
                                             {9000, 0.85f}};
    // 2625 lies midway between the keys at 750 and 4500, so its factor is (0.8 + 1.0) / 2 = 0.9.
    // In the same way 5750 lies midway between 4500 and 7000 and gets (1.0 + 0.85) / 2 = 0.925.
    for (auto [rpm, factor] : cases) {
        SCOPED_TRACE(testing::Message() << rpm << " rpm");
        engine->engineRPM = rpm;
        Step();
        EXPECT_NEAR(engine->producedTorqueAsNM, 300.0f * factor, 1e-3f);
        EXPECT_NEAR(pt.clutch->receivedTorqueAsNM, 300.0f * factor, 1e-3f) << "handed on";
    }
}

// The half-open clutch shows the order of the terms. Free revving comes first at half strength,
// 1000 + 70 = 1070; the wheels then pull by 5 % of the remaining gap, 0.05 · 1930 = 96.5; friction
// takes 28 last, which leaves 1138.5. Fully engaged, the pull is 10 % of 2000, so 1000 + 200 - 28
// = 1172.
TEST_F(Engine, SpeedStepRevsFreelyOrFollowsTheWheelsThroughAnEngagedDrivetrain) {
    struct Case {
        float clutch, gear, wheels, fuel, wanted, expected;
    };
    // One 0.02 s step of the defaults: full fuel adds 140, friction takes 28.
    const Case cases[] = {
        {1.0f, 1.0f, 0, 1.0f, 1000, 1112},     // clutch open: free revving
        {0.0f, 0.0f, 0, 1.0f, 1000, 1112},     // neutral: free revving
        {0.0f, 1.0f, 3000, 1.0f, 1000, 1172},  // engaged: pulled to the wheels, no free revving
        {0.5f, 1.0f, 3000, 1.0f, 1000, 1138.5f},
        {1.0f, 1.0f, 0, 0.0f, 10, 0},       // friction stops at 0
        {1.0f, 0.0f, 0, 1.0f, 7000, 7000},  // and the top at the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clutch " << c.clutch << ", gear " << c.gear
                                        << ", wheels " << c.wheels << ", fuel " << c.fuel);
        // The hold keeps its values until they are cleared, so each case starts from an empty one.
        pt.hold->Clear();
        pt.hold->Set(&C::clutchInput_V, c.clutch);
        pt.hold->Set(&C::gearInput_V, c.gear);
        pt.hold->Set(&C::tractionWheelRPM2EngineRPM, c.wheels);
        engine->fuelInput = c.fuel;
        engine->wantedEngineRPMRaw = c.wanted;
        engine->engineRPM = c.wanted;
        // The velocity is the smoothing's memory between steps. Left over from the previous case,
        // it could carry engineRPM past the bounds checked below.
        engine->engineVelocity = 0.0f;
        Step();
        EXPECT_NEAR(engine->wantedEngineRPMRaw, c.expected, 0.05f);
        // The smoothed speed is only required to lie between start and goal, whichever is higher,
        // because one step need not reach the goal.
        const float low = std::min(c.wanted, c.expected), high = std::max(c.wanted, c.expected);
        EXPECT_GE(engine->engineRPM, low - 0.05f) << "smoothed towards the wanted speed";
        EXPECT_LE(engine->engineRPM, high + 0.05f);
    }
}

// The threshold of 6825 is 97.5 % of the maximum speed of 7000 and belongs to the cut range. With
// the limiter on, the flag is written in both directions, so 6824.9 rpm clears a cut that was set
// before. With it off the flag is left as found, even at 6900 rpm.
TEST_F(Engine, RevLimiterCutsFuelFromItsThreshold) {
    // No fuel, no friction, clutch open: the speed stays where it is put.
    engine->engineFriction = 0.0f;
    pt.hold->Set(&C::clutchInput_V, 1.0f);
    pt.hold->Set(&C::gearInput_V, 1.0f);
    struct Case {
        float rpm;
        bool limiter, cutBefore, cutAfter;
    };
    const Case cases[] = {
        {6824.9f, true, true, false}, {6825, true, false, true},   {7000, true, false, true},
        {3000, false, true, true},    {6900, false, false, false},  // others own the flag then
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rpm << " rpm, limiter " << c.limiter);
        engine->engineRevLimiter = c.limiter;
        engine->cutFuel = c.cutBefore;
        engine->fuelInput = 0.0f;
        // Actual and wanted speed are made equal and the velocity zero, so the smoothing has
        // nothing to move and the case is judged at exactly this speed.
        engine->engineRPM = engine->wantedEngineRPMRaw = c.rpm;
        engine->engineVelocity = 0.0f;
        Step();
        EXPECT_FLOAT_EQ(engine->engineRPM, c.rpm);
        EXPECT_EQ(engine->cutFuel, c.cutAfter);
    }
}

// Boost grows from 0 at 3500 rpm to 12 psi at 7000 and scales with fuel: 5250 rpm is halfway,
// which gives 6 psi, or 3 psi at half fuel. The torque factor is 1 + psi / 16, so 6 psi gives
// 1.375.
TEST_F(Engine, TurboBoostsFromHalfTheMaximumSpeed) {
    FeedTorque(pt, 300.0f);
    engine->turboCharged = true;
    struct Case {
        float rpm, fuel, psi, factor;
    };
    const Case cases[] = {
        {3500, 1.0f, 0.0f, 1.0f},
        {5250, 1.0f, 6.0f, 1.375f},
        {7000, 1.0f, 12.0f, 1.75f},
        {5250, 0.5f, 3.0f, 1.1875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rpm << " rpm, fuel " << c.fuel);
        engine->engineRPM = c.rpm;
        engine->fuelInput = c.fuel;
        Step();
        EXPECT_NEAR(engine->turboChargePsi, c.psi, 1e-4f);
        // Curve, fed torque and fuel are divided out, so that what remains is the boost's factor
        // alone.
        const float unboosted = engine->NMCurve->Evaluate(c.rpm) * 300.0f * c.fuel;
        EXPECT_NEAR(engine->producedTorqueAsNM / unboosted, c.factor, 1e-5f);
    }

    // The last case left 3 psi standing, so a zero here shows that stopping clears the boost.
    engine->engineRunning = false;
    Step();
    EXPECT_EQ(engine->turboChargePsi, 0.0f) << "a stopped engine has no boost";
}

TEST_F(Engine, BlowOffOpensInEachStepTheBoostFallsWithoutFuel) {
    FeedTorque(pt, 300.0f);
    engine->turboCharged = true;
    engine->engineRPM = 7000.0f;
    // The order matters, since each step is compared with the boost of the one before. Near 7000
    // rpm the boost goes from 12 psi to 9, then to 0, and stays there; only the third step has
    // both a fall and no fuel.
    const std::pair<float, bool> steps[] = {
        {1.0f, false},
        {0.75f, false},  // falling with fuel on: valve shut
        {0.0f, true},
        {0.0f, false},  // released: opens once, then the pressure stays at 0
    };
    for (auto [fuel, blowOut] : steps) {
        SCOPED_TRACE(testing::Message() << "fuel " << fuel);
        engine->fuelInput = fuel;
        Step();
        EXPECT_EQ(engine->turboBlowOut, blowOut);
    }
}

TEST_F(Engine, NitrousMultiplierServesExactlyOnePhysicsStep) {
    FeedTorque(pt, 100.0f);
    auto* probe = Child(pt.car->object(), "Probe")->AddComponent<TorqueProbe>();
    engine->outputEvent.Add(probe, "ReceiveOutput");

    // One request must raise a single output. A multiplier kept for the whole frame would also
    // raise the second step of the 0.04 s frame, and the probe would then hold 150 twice.
    engine->Multiply(1.5f);
    Tick(1, 0.04f);  // two steps in one frame
    Step();
    EXPECT_EQ(probe->received, (std::vector<float>{150.0f, 100.0f, 100.0f}));
}

// The loss is linear in the excess and limited at both ends: 1750 of 3500 leaves half the torque,
// 5000 leaves none rather than a negative torque, and wheels slower than the engine take nothing.
TEST_F(Engine, WheelsDrivingTheEngineFasterTakeItsTorqueAway) {
    FeedTorque(pt, 300.0f);
    // Excess of the wheels' speed over the engine's, against half the maximum speed of 7000.
    const std::pair<float, float> cases[] = {
        {-2000, 1.0f}, {0, 1.0f}, {1750, 0.5f}, {3500, 0.0f}, {5000, 0.0f}};
    for (auto [excess, factor] : cases) {
        SCOPED_TRACE(testing::Message() << "excess " << excess);
        pt.hold->Clear();
        // 4500 rpm is the peak of the torque curve with factor 1, so any loss from 300 comes from
        // the excess alone.
        pt.hold->Set(&C::tractionWheelRPM2EngineRPM, 4500.0f + excess);
        Step();
        EXPECT_NEAR(engine->producedTorqueAsNM, 300.0f * factor, 1e-3f);
    }
}

// The presses fall at 0 s and 0.5 s. The engine must still be cranking at 0.75 s and run at 1 s;
// had the second press restarted the time, it would crank until 1.5 s.
TEST_F(Engine, StarterCranksForOneSecondAndIgnoresRepeatedPresses) {
    engine->engineRunning = false;
    engine->StartEngine();
    EXPECT_TRUE(engine->engineStarting);
    EXPECT_FALSE(engine->engineRunning);

    Tick(2, 0.25f);
    engine->StartEngine();  // while starting: the first press keeps its time
    Tick(1, 0.25f);
    EXPECT_TRUE(engine->engineStarting);
    EXPECT_FALSE(engine->engineRunning);
    Tick(1, 0.25f);
    EXPECT_FALSE(engine->engineStarting);
    EXPECT_TRUE(engine->engineRunning);

    engine->StartEngine();  // running: nothing
    EXPECT_FALSE(engine->engineStarting);

    // Stopped while cranking: it stays stopped.
    engine->StopEngine();
    engine->StartEngine();
    engine->StopEngine();
    EXPECT_FALSE(engine->engineStarting);
    // These 1.5 s exceed the cranking time, so a start still pending after the stop would show up
    // here.
    Tick(6, 0.25f);
    EXPECT_FALSE(engine->engineRunning);
    EXPECT_FALSE(engine->engineStarting);
}

// Every field is first set to a value that differs from its rest state, so a field the reset
// forgets fails the test.
TEST_F(Engine, EnablingPutsTheSpeedAtIdleWhenRunningElseAtZero) {
    for (bool running : {true, false}) {
        SCOPED_TRACE(running ? "running" : "stopped");
        engine->engineRunning = running;
        engine->engineRPM = engine->wantedEngineRPMRaw = 5000.0f;
        engine->fuelInput = engine->idleInput = 1.0f;
        engine->turboChargePsi = engine->turboChargePsi_Old = 9.0f;
        engine->cutFuel = engine->turboBlowOut = engine->engineStarting = true;
        engine->producedTorqueAsNM = 200.0f;
        // The part has to be disabled first, because the reset belongs to the change from disabled
        // to enabled.
        engine->SetEnabled(false);
        engine->SetEnabled(true);
        // Rest for a running engine is the minimum speed of 750, not the 1000 that idle control
        // steers towards.
        const float rest = running ? 750.0f : 0.0f;
        EXPECT_EQ(engine->engineRPM, rest);
        EXPECT_EQ(engine->wantedEngineRPMRaw, rest);
        EXPECT_EQ(engine->fuelInput + engine->idleInput + engine->producedTorqueAsNM, 0.0f);
        EXPECT_EQ(engine->turboChargePsi + engine->turboChargePsi_Old, 0.0f);
        EXPECT_FALSE(engine->cutFuel || engine->turboBlowOut || engine->engineStarting);
    }
}

}  // namespace
