#include "vehicle-framework/vehicle/VELK_Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"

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
        // The part is measured on its own: the behavior preset replaces its curve and resets its
        // inputs a step after enabling, and has tests of its own with the controller.
        settings->overrideBehavior = false;
        keys = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(keys);
        car = MakeVehicle("Car", [this](SceneObject& root) {
            Child(root, "Inputs")->AddComponent<VELK_Input>();
            if (Powered()) {
                Child(root, "Engine")->AddComponent<VELK_Engine>();
                Child(root, "Gearbox")->AddComponent<VELK_Gearbox>();
            }
        });
        car->Rigid()->SetUseGravity(false);
        part = car->Inputs();
    }
    virtual bool Powered() const { return false; }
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
        // The part runs before the controller: it reads the speed mirrored a frame ago.
        Tick(2);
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

TEST_F(VehicleInput, NonFiniteInputsReadAsZeroWithOneWarningPerSource) {
    const float nan = std::nanf("");
    const float inf = engine::Infinity;
    struct Case {
        const char* name;
        float VELK_Inputs::*field;
        float bad;
        float VELK_Input::*filtered;
    };
    const Case cases[] = {
        {"throttle NaN", &VELK_Inputs::throttleInput, nan, &VELK_Input::throttleInput},
        {"brake infinity", &VELK_Inputs::brakeInput, inf, &VELK_Input::brakeInput},
        {"steer NaN", &VELK_Inputs::steerInput, nan, &VELK_Input::steerInput},
        {"steer minus infinity", &VELK_Inputs::steerInput, -inf, &VELK_Input::steerInput},
        {"handbrake NaN", &VELK_Inputs::handbrakeInput, nan, &VELK_Input::handbrakeInput},
        {"clutch infinity", &VELK_Inputs::clutchInput, inf, &VELK_Input::clutchInput},
        {"nitrous NaN", &VELK_Inputs::nosInput, nan, &VELK_Input::nosInput},
    };
    DriveAt(60.0f);
    auto given = Give(0.5f, 0.5f, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *given = VELK_Inputs(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, Vector2(0.0f));
        (*given).*c.field = c.bad;
        Tick();
        EXPECT_EQ(part->*c.filtered, 0.0f);
        EXPECT_TRUE(std::isfinite(car->throttleInput_P) && std::isfinite(car->steerInput_P));
        EXPECT_TRUE((*given).*c.field != 0.0f) << "the given snapshot itself is left alone";
    }
    EXPECT_EQ(log.CountContaining("non-finite"), 1) << "one warning for the overridden inputs";
    EXPECT_EQ(log.CountContaining("Inputs (VELK_Input): non-finite throttleInput of the "
                                  "overridden inputs (nan) is treated as 0."),
              1);

    // The player's own snapshot is another source with a warning of its own.
    part->DisableOverrideInputs();
    car->canControl = false;
    Tick();
    part->inputs->steerInput = nan;
    Tick(3);
    EXPECT_EQ(part->steerInput, 0.0f);
    EXPECT_EQ(log.CountContaining("non-finite steerInput of the player inputs"), 1);
    EXPECT_EQ(log.CountContaining("non-finite"), 2);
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

// A vehicle with an engine and a gearbox, the parts the button handlers and the automatic
// reverse act on.
class VehicleInputPowertrain : public VehicleInput {
protected:
    void SetUp() override {
        VehicleInput::SetUp();
        enginePart = car->Engine();
        gearbox = car->Gearbox();
        informer = VELK_Events::OnVELKUIInformer.Subscribe(
            [this](const std::string& text) { texts.push_back(text); });
    }
    bool Powered() const override { return true; }
    // Long enough for a 0.2 s shift to end.
    void FinishShift() { RunFor(0.3f); }

    VELK_Engine* enginePart = nullptr;
    VELK_Gearbox* gearbox = nullptr;
    std::vector<std::string> texts;
    engine::Subscription informer;
};

TEST_F(VehicleInputPowertrain, ButtonsWorkTheEngineAndGearboxAndReportWithTheDebugger) {
    using M = VELK_InputManager;
    settings->useInputDebugger = true;
    gearbox->transmissionType = VELK_Gearbox::TransmissionType::Manual;
    ASSERT_TRUE(enginePart->engineRunning);
    M::StartEngine();
    EXPECT_FALSE(enginePart->engineRunning) << "the start button kills a running engine";
    M::StartEngine();
    EXPECT_TRUE(enginePart->engineStarting);
    RunFor(1.1f);
    EXPECT_TRUE(enginePart->engineRunning) << "after a second of starter";
    M::StopEngine();
    EXPECT_FALSE(enginePart->engineRunning);

    M::GearShiftUp();
    M::GearShiftDown();  // refused mid-shift, reported all the same
    FinishShift();
    EXPECT_EQ(gearbox->currentGear, 1);
    M::OnGearShiftedTo.Raise(3);
    FinishShift();
    EXPECT_EQ(gearbox->currentGear, 3);
    M::GearShiftDown();
    FinishShift();
    EXPECT_EQ(gearbox->currentGear, 2);
    M::ToggleGear(VELK_Gearbox::TransmissionType::Automatic);
    EXPECT_EQ(gearbox->transmissionType, VELK_Gearbox::TransmissionType::Automatic);
    M::AutomaticGear(VELK_Gearbox::SemiAutomaticDNRPGear::N);
    EXPECT_EQ(gearbox->transmissionType, VELK_Gearbox::TransmissionType::Automatic_DNRP);
    EXPECT_EQ(gearbox->automaticGearSelector, VELK_Gearbox::SemiAutomaticDNRPGear::N);

    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Killing Engine", "Starting Engine", "Stopped Engine", "Shifted Up",
                         "Shifted Down", "Shifted To: 3", "Shifted Down",
                         "Automatic Gearbox = Automatic", "Automatic Gearbox = N"}));

    settings->useInputDebugger = false;
    M::StartEngine();
    M::GearShiftUp();
    EXPECT_EQ(texts.size(), 9u) << "no texts with the debugger off";
}

TEST_F(VehicleInputPowertrain, ButtonsLeaveAVehicleAloneThatIsNotThePlayers) {
    using M = VELK_InputManager;
    settings->useInputDebugger = true;
    car->canControl = false;
    M::StartEngine();
    car->canControl = true;
    car->externalControl = true;
    M::StopEngine();
    M::ToggleGear(VELK_Gearbox::TransmissionType::Manual);
    EXPECT_TRUE(enginePart->engineRunning);
    EXPECT_EQ(gearbox->transmissionType, VELK_Gearbox::TransmissionType::Automatic);

    // A disabled part listens to nothing.
    car->externalControl = false;
    part->SetEnabled(false);
    M::StopEngine();
    EXPECT_TRUE(enginePart->engineRunning);
    EXPECT_TRUE(texts.empty());
}

TEST_F(VehicleInputPowertrain, ScriptedKeysReachTheEngineAndGearbox) {
    gearbox->transmissionType = VELK_Gearbox::TransmissionType::Manual;
    // Through the action set: shift up, then straight to third. The manager is made in the first
    // frame and takes up the action set in the second.
    Tick(2);
    keys->Press(KeyCode::LeftShift);
    Tick();
    keys->ReleaseAll();
    FinishShift();
    EXPECT_EQ(gearbox->currentGear, 1);
    keys->Press(KeyCode::Digit3);
    Tick();
    keys->ReleaseAll();
    FinishShift();
    EXPECT_EQ(gearbox->currentGear, 2);
    // Through the keys of the named-axes path.
    settings->useNewInputSystem = false;
    keys->Press(KeyCode::I);
    Tick();
    EXPECT_FALSE(enginePart->engineRunning);
}

TEST_F(VehicleInputPowertrain, BrakingAtAStandstillEngagesReverseOnceAndSwapsThePedals) {
    Give(0.0f, 0.8f, 0.0f);
    Tick();
    EXPECT_TRUE(gearbox->reverseGearEngaged);
    EXPECT_TRUE(gearbox->shiftingNow);
    RunFor(1.0f);
    EXPECT_TRUE(car->reversingNow);
    EXPECT_FALSE(gearbox->shiftingNow) << "requested once, not again while reversing";
    EXPECT_FLOAT_EQ(part->throttleInput, 0.8f) << "the brake pedal drives backwards";
    EXPECT_EQ(part->brakeInput, 0.0f);

    // Rolling back at 5 km/h with the brake let go: reverse stays. The part reads the speed the
    // controller mirrored a frame ago, so the car rolls a frame before the pedal lifts.
    DriveAt(-5.0f);
    Tick();
    Give(0.0f, 0.5f, 0.0f);
    RunFor(0.5f);
    EXPECT_TRUE(gearbox->reverseGearEngaged);
    // Barely rolling: first gear.
    DriveAt(-0.5f);
    Tick(2);
    EXPECT_FALSE(gearbox->reverseGearEngaged);
    FinishShift();
    EXPECT_EQ(gearbox->currentGear, 0);
    EXPECT_FALSE(car->reversingNow);
}

TEST_F(VehicleInputPowertrain, AManualGearboxNeitherReversesNorSwapsByItself) {
    gearbox->transmissionType = VELK_Gearbox::TransmissionType::Manual;
    Give(0.1f, 0.8f, 0.0f);
    RunFor(0.5f);
    EXPECT_FALSE(gearbox->reverseGearEngaged);

    gearbox->ShiftReverse();
    FinishShift();
    ASSERT_TRUE(car->reversingNow);
    Tick();
    EXPECT_FLOAT_EQ(part->throttleInput, 0.1f);
    EXPECT_FLOAT_EQ(part->brakeInput, 0.8f);
}

}  // namespace
