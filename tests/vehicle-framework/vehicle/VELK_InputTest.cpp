#include "vehicle-framework/vehicle/VELK_Input.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using engine::KeyCode;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

class VehicleInput : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        settings = VELK_Settings::Instance();
        keys = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(keys);
        car = MakeVehicle(
            "Car", [](SceneObject& root) { Child(root, "Inputs")->AddComponent<VELK_Input>(); });
        car->Rigid()->SetUseGravity(false);
        part = car->Inputs();
    }
    // Holds the vehicle at a forward speed in km/h for the next frames.
    void DriveAt(float kmh) { car->Rigid()->SetVelocity(Vector3(0.0f, 0.0f, kmh / 3.6f)); }
    // A snapshot of the given pedals and steering handed to the part from outside.
    std::shared_ptr<VELK_Inputs> Give(float throttle, float brake, float steer) {
        auto given =
            std::make_shared<VELK_Inputs>(throttle, brake, steer, 0.0f, 0.0f, 0.0f, Vector2(0.0f));
        part->OverrideInputs(given);
        return given;
    }

    std::shared_ptr<VELK_Settings> settings;
    std::shared_ptr<engine::ScriptedInput> keys;
    VELK_CarController* car = nullptr;
    VELK_Input* part = nullptr;
};

TEST(VehicleInputStages, CounterSteeringFadesOutAtFullLock) {
    struct Case {
        float steer, counter, expected;
    };
    for (const Case& c : {Case{0.5f, 0.2f, 0.6f}, Case{1.0f, 0.2f, 1.0f}, Case{-1.0f, 0.2f, -1.0f},
                          Case{0.0f, -0.3f, -0.3f}, Case{-0.5f, 0.2f, -0.4f}})
        EXPECT_FLOAT_EQ(VELK_Input::CounterSteer(c.steer, c.counter), c.expected)
            << c.steer << " " << c.counter;
}

TEST(VehicleInputStages, LimiterKeepsTheSteeringWithinTheGripLeft) {
    struct Case {
        float steer, slip, expected;
    };
    for (const Case& c : {Case{1.0f, 0.3f, 0.7f}, Case{-1.0f, 0.3f, -0.7f}, Case{0.2f, 0.3f, 0.2f},
                          Case{1.0f, -1.5f, -0.5f}, Case{1.0f, 1.5f, 0.5f}, Case{1.0f, 2.0f, 1.0f},
                          Case{-1.0f, -2.5f, -1.0f}, Case{0.3f, 0.0f, 0.3f}})
        EXPECT_FLOAT_EQ(VELK_Input::LimitSteering(c.steer, c.slip), c.expected)
            << c.steer << " " << c.slip;
}

TEST_F(VehicleInput, RegistersWithItsControllerAndResetsWhenSwitched) {
    EXPECT_EQ(part->CarController(), car);
    // Two levels down it still becomes the vehicle's input part, through its registration.
    VELK_CarController* deep = MakeVehicle("Deep", [](SceneObject& root) {
        Child(*Child(root, "Body"), "Inputs")->AddComponent<VELK_Input>();
    });
    ASSERT_NE(deep->Inputs(), nullptr);
    EXPECT_EQ(deep->Inputs()->CarController(), deep);

    auto given = Give(0.5f, 0.0f, 0.5f);
    Tick();
    part->steerInputCounter = 0.3f;
    ASSERT_EQ(part->throttleInput, 0.5f);
    part->SetEnabled(false);
    EXPECT_NE(part->inputs, given) << "a fresh snapshot";
    EXPECT_EQ(part->inputs->throttleInput, 0.0f);
    EXPECT_EQ(part->throttleInput, 0.0f);
    EXPECT_EQ(part->steerInput, 0.0f);
    EXPECT_EQ(part->steerInputCounter, 0.0f);
}

TEST_F(VehicleInput, ClampsTheSnapshotAndShapesTheSteeringBySpeed) {
    Give(1.4f, -0.2f, 1.0f);
    struct Case {
        float kmh, steer;
    };
    // The default curve: 1 standing, 0.2 at 100 km/h, midway between at 50.
    for (const Case& c :
         {Case{100.0f, 0.2f}, Case{50.0f, 0.6f}, Case{-50.0f, 0.6f}, Case{4.0f, 1.0f}}) {
        DriveAt(c.kmh);
        Tick();
        EXPECT_NEAR(part->steerInput, c.steer, 1e-5f) << c.kmh;
        EXPECT_EQ(part->throttleInput, 1.0f);
        EXPECT_EQ(part->brakeInput, 0.0f);
    }
    // Below 5 km/h the curve applies only when the limiter is off.
    part->steeringLimiter = false;
    Tick();
    EXPECT_NEAR(part->steerInput, part->steeringCurve->Evaluate(4.0f), 1e-5f);
    EXPECT_LT(part->steerInput, 1.0f);

    // A preset's curve may rise above 1; nothing clamps after it.
    part->steeringCurve = std::make_shared<engine::AnimationCurve>(
        engine::AnimationCurve::Constant(0.0f, 200.0f, 1.5f));
    Tick();
    EXPECT_FLOAT_EQ(part->steerInput, 1.5f);
    part->steeringCurve = nullptr;
    Tick();
    EXPECT_EQ(part->steerInput, 1.0f);
}

TEST_F(VehicleInput, CutsTheThrottleWhileShiftingAndSwapsThePedalsInReverse) {
    Give(0.2f, 0.9f, 0.0f);
    car->shiftingNow = true;
    Tick();
    EXPECT_EQ(part->throttleInput, 0.0f);
    EXPECT_EQ(part->brakeInput, 0.9f);

    car->shiftingNow = false;
    car->reversingNow = true;
    Tick();
    EXPECT_EQ(part->throttleInput, 0.9f) << "the brake pedal drives backwards";
    EXPECT_EQ(part->brakeInput, 0.2f);

    part->inverseThrottleBrakeOnReverse = false;
    part->cutThrottleWhenShifting = false;
    car->shiftingNow = true;
    Tick();
    EXPECT_EQ(part->throttleInput, 0.2f);
    EXPECT_EQ(part->brakeInput, 0.9f);
}

TEST_F(VehicleInput, OverridingExternalInputsSkipsTheChain) {
    Give(0.6f, 0.0f, 1.0f);
    part->overrideExternalInputs = true;
    car->shiftingNow = true;
    DriveAt(100.0f);
    Tick();
    EXPECT_EQ(part->steerInput, 1.0f);
    EXPECT_EQ(part->throttleInput, 0.6f);
}

TEST_F(VehicleInput, TakesTheManagersSnapshotItselfWhileControlled) {
    settings->useNewInputSystem = false;
    VELK_InputManager* manager = VELK_InputManager::Instance();
    Tick();
    EXPECT_EQ(part->inputs, manager->inputs) << "the same object, not a copy";

    // Losing control starts from zero and keeps it.
    keys->SetAxisRaw("VELK_Throttle", 0.8f);
    car->canControl = false;
    Tick(2);
    EXPECT_NE(part->inputs, manager->inputs);
    EXPECT_EQ(part->throttleInput, 0.0f);
    // Control back: the manager's snapshot again in that same frame.
    car->canControl = true;
    Tick();
    EXPECT_EQ(part->inputs, manager->inputs);
    EXPECT_FLOAT_EQ(part->throttleInput, 0.8f);

    car->externalControl = true;
    Tick();
    EXPECT_NE(part->inputs, manager->inputs) << "an outside driver feeds it";
}

TEST_F(VehicleInput, AGivenSnapshotIsKeptUntilReleased) {
    VELK_InputManager* manager = VELK_InputManager::Instance();
    auto given = Give(0.3f, 0.0f, 0.0f);
    EXPECT_TRUE(part->overrideInternalInputs());
    Tick(2);
    EXPECT_EQ(part->inputs, given);
    EXPECT_FLOAT_EQ(part->throttleInput, 0.3f);
    part->DisableOverrideInputs();
    Tick();
    EXPECT_EQ(part->inputs, manager->inputs);
}

// Keys to the controller's player inputs, through the named axes and through the action set; the
// controller runs first in a frame, so it copies the part's values of the frame before.
TEST_F(VehicleInput, ScriptedKeysReachThePlayerInputs) {
    for (bool actions : {false, true}) {
        settings->useNewInputSystem = actions;
        keys->Press(KeyCode::W);
        keys->Press(KeyCode::D);
        RunFor(0.5f);
        EXPECT_FLOAT_EQ(car->throttleInput_P, 1.0f) << actions;
        EXPECT_FLOAT_EQ(car->steerInput_P, 1.0f) << actions;
        EXPECT_EQ(car->brakeInput_P, 0.0f) << actions;
        keys->ReleaseAll();
        keys->Press(KeyCode::S);
        keys->Press(KeyCode::Space);
        RunFor(0.5f);
        EXPECT_EQ(car->throttleInput_P, 0.0f) << actions;
        EXPECT_FLOAT_EQ(car->brakeInput_P, 1.0f) << actions;
        EXPECT_FLOAT_EQ(car->handbrakeInput_P, 1.0f) << actions;
        keys->ReleaseAll();
        RunFor(0.5f);
    }
}

}  // namespace
