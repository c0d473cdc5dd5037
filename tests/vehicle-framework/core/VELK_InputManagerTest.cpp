#include "vehicle-framework/core/VELK_InputManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_MobileInputs.h"
#include "vehicle-framework/core/VELK_Settings.h"

namespace {

using engine::KeyCode;
using engine::SceneObject;
using engine::Vector2;
using Names = std::vector<std::string>;

// Every button event of the manager, as "Name" or "Name(argument)", in the order raised.
struct ButtonLog {
    Names seen;
    std::vector<engine::Subscription> subs;

    ButtonLog() {
        using M = VELK_InputManager;
        Plain(M::OnGearShiftedUp, "GearShiftedUp");
        Plain(M::OnGearShiftedDown, "GearShiftedDown");
        subs.push_back(M::OnGearToggle.Subscribe([this](VELK_TransmissionType t) {
            seen.push_back("GearToggle(" + std::to_string(static_cast<int>(t)) + ")");
        }));
        subs.push_back(M::OnAutomaticGear.Subscribe([this](VELK_SemiAutomaticDNRPGear g) {
            seen.push_back("AutomaticGear(" + std::to_string(static_cast<int>(g)) + ")");
        }));
        subs.push_back(M::OnGearShiftedTo.Subscribe(
            [this](int gear) { seen.push_back("GearShiftedTo(" + std::to_string(gear) + ")"); }));
        Plain(M::OnChangedCamera, "ChangedCamera");
        Flag(M::OnLookBackCamera, "LookBackCamera");
        Flag(M::OnHoldOrbitCamera, "HoldOrbitCamera");
        Plain(M::OnPressedLowBeamLights, "LowBeam");
        Plain(M::OnPressedHighBeamLights, "HighBeam");
        Plain(M::OnPressedLeftIndicatorLights, "LeftIndicator");
        Plain(M::OnPressedRightIndicatorLights, "RightIndicator");
        Plain(M::OnPressedIndicatorLights, "Indicators");
        Plain(M::OnStartEngine, "StartEngine");
        Plain(M::OnStopEngine, "StopEngine");
        Plain(M::OnSteeringHelper, "SteeringHelper");
        Plain(M::OnTractionHelper, "TractionHelper");
        Plain(M::OnAngularDragHelper, "AngularDragHelper");
        Plain(M::OnABS, "ABS");
        Plain(M::OnESP, "ESP");
        Plain(M::OnTCS, "TCS");
        Plain(M::OnRecord, "Record");
        Plain(M::OnReplay, "Replay");
        Plain(M::OnTrailerDetach, "TrailerDetach");
        Plain(M::OnOptions, "Options");
    }
    void Plain(engine::Event<>& event, std::string name) {
        subs.push_back(event.Subscribe([this, name] { seen.push_back(name); }));
    }
    void Flag(engine::Event<bool>& event, std::string name) {
        subs.push_back(event.Subscribe(
            [this, name](bool state) { seen.push_back(name + (state ? "(true)" : "(false)")); }));
    }
    // Without the look-back reports that the legacy path sends every frame.
    Names Presses() const {
        Names out;
        for (const std::string& s : seen)
            if (s.rfind("LookBackCamera", 0) != 0) out.push_back(s);
        return out;
    }
};

class InputManager : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        settings = VELK_Settings::Instance();
        input = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(input);
    }
    void UseLegacyInput() { settings->useNewInputSystem = false; }
    // Press, one frame, release, one frame.
    void Tap(KeyCode key) {
        input->Press(key);
        Tick();
        input->Release(key);
        Tick();
    }

    std::shared_ptr<VELK_Settings> settings;
    std::shared_ptr<engine::ScriptedInput> input;
};

TEST_F(InputManager, LegacyAxesFillTheSnapshotWithinTheirRanges) {
    UseLegacyInput();
    VELK_InputManager* manager = VELK_InputManager::Instance();
    struct Case {
        const char* axis;
        float value;
        float VELK_Inputs::*field;
        float expected;
    };
    const Case cases[] = {
        {"VELK_Brake", -0.6f, &VELK_Inputs::brakeInput, 0.6f},
        {"VELK_Brake", 0.6f, &VELK_Inputs::brakeInput, 0.0f},
        {"VELK_Steering", 1.7f, &VELK_Inputs::steerInput, 1.0f},
        {"VELK_Steering", -0.4f, &VELK_Inputs::steerInput, -0.4f},
        {"VELK_Throttle", 1.3f, &VELK_Inputs::throttleInput, 1.0f},
        {"VELK_Throttle", -0.5f, &VELK_Inputs::throttleInput, 0.0f},
        {"VELK_Clutch", 0.25f, &VELK_Inputs::clutchInput, 0.25f},
        {"VELK_Handbrake", 2.0f, &VELK_Inputs::handbrakeInput, 1.0f},
        {"VELK_Nos", 0.5f, &VELK_Inputs::nosInput, 0.5f},
    };
    for (const Case& c : cases) {
        input->SetAxisRaw(c.axis, c.value);
        Tick();
        EXPECT_FLOAT_EQ((*manager->inputs).*c.field, c.expected) << c.axis << " " << c.value;
        input->ClearAxisRaw(c.axis);
    }

    input->SetMouseDelta({-3.5f, 12.0f});
    Tick();
    EXPECT_EQ(manager->inputs->mouseInput, Vector2(-3.5f, 12.0f)) << "unclamped";
    EXPECT_EQ(log.CountContaining("is not setup"), 0) << "content defines every axis";
}

TEST_F(InputManager, LegacyKeysRaiseTheirEventsOncePerPressInTableOrder) {
    UseLegacyInput();
    VELK_InputManager::Instance();
    ButtonLog heard;
    for (KeyCode key :
         {KeyCode::T, KeyCode::P, KeyCode::R, KeyCode::Z, KeyCode::E, KeyCode::Q, KeyCode::K,
          KeyCode::L, KeyCode::C, KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::O, KeyCode::I})
        input->Press(key);
    Tick(3);
    EXPECT_EQ(heard.Presses(),
              (Names{"StartEngine", "StopEngine", "GearShiftedUp", "GearShiftedDown",
                     "ChangedCamera", "LowBeam", "HighBeam", "LeftIndicator", "RightIndicator",
                     "Indicators", "Record", "Replay", "TrailerDetach"}));
}

TEST_F(InputManager, LegacyLookBackReportsTheHeldStateEveryFrame) {
    UseLegacyInput();
    VELK_InputManager::Instance();
    ButtonLog heard;
    input->Press(KeyCode::B);
    Tick(3);
    input->Release(KeyCode::B);
    Tick(2);
    EXPECT_EQ(heard.seen,
              (Names{"LookBackCamera(true)", "LookBackCamera(true)", "LookBackCamera(true)",
                     "LookBackCamera(false)", "LookBackCamera(false)"}));
}

TEST_F(InputManager, ActionsFillTheSnapshotFromTheirPositions) {
    VELK_InputManager* manager = VELK_InputManager::Instance();
    Tick();  // takes and enables the set
    ASSERT_NE(manager->inputActionsInstance, nullptr);
    input->Press(KeyCode::W);
    input->Press(KeyCode::S);
    input->Press(KeyCode::D);
    input->Press(KeyCode::Space);
    input->Press(KeyCode::F);
    input->Press(KeyCode::X);
    input->SetMouseDelta({4.0f, -2.0f});
    Tick();
    const VELK_Inputs& in = *manager->inputs;
    EXPECT_EQ(in.throttleInput, 1.0f);
    EXPECT_EQ(in.brakeInput, 1.0f);
    EXPECT_EQ(in.steerInput, 1.0f);
    EXPECT_EQ(in.handbrakeInput, 1.0f);
    EXPECT_EQ(in.nosInput, 1.0f);
    EXPECT_EQ(in.clutchInput, 1.0f);
    EXPECT_EQ(in.mouseInput, Vector2(4.0f, -2.0f));

    // Gamepad bindings reach the same actions.
    input->ReleaseAll();
    input->SetControl("<Gamepad>/rightTrigger", 0.4f);
    input->SetControl("<Gamepad>/leftStick/x", -0.7f);
    Tick();
    EXPECT_FLOAT_EQ(in.throttleInput, 0.4f);
    EXPECT_FLOAT_EQ(in.steerInput, -0.7f);
}

TEST_F(InputManager, ActionButtonsRaiseTheirEvents) {
    VELK_InputManager::Instance();
    Tick();
    ButtonLog heard;
    for (KeyCode key :
         {KeyCode::I, KeyCode::L, KeyCode::K, KeyCode::E, KeyCode::Q, KeyCode::Z,
          KeyCode::LeftShift, KeyCode::LeftControl, KeyCode::T, KeyCode::C, KeyCode::R, KeyCode::P})
        Tap(key);
    EXPECT_EQ(heard.seen, (Names{"StartEngine", "LowBeam", "HighBeam", "RightIndicator",
                                 "LeftIndicator", "Indicators", "GearShiftedUp", "GearShiftedDown",
                                 "TrailerDetach", "ChangedCamera", "Record", "Replay"}));

    // Stopping the engine has an action for the rebinding screen but raises nothing.
    heard.seen.clear();
    Tap(KeyCode::O);
    EXPECT_TRUE(heard.seen.empty());
}

TEST_F(InputManager, GearActionsShiftToTheirGears) {
    VELK_InputManager::Instance();
    Tick();
    ButtonLog heard;
    for (KeyCode key : {KeyCode::Digit1, KeyCode::Digit2, KeyCode::Digit3, KeyCode::Digit4,
                        KeyCode::Digit5, KeyCode::Digit6, KeyCode::Minus})
        Tap(key);
    EXPECT_EQ(heard.seen,
              (Names{"GearShiftedTo(0)", "GearShiftedTo(1)", "GearShiftedTo(2)", "GearShiftedTo(3)",
                     "GearShiftedTo(4)", "GearShiftedTo(5)", "GearShiftedTo(-1)"}));
}

TEST_F(InputManager, HeldCameraActionsReportPressAndRelease) {
    VELK_InputManager::Instance();
    Tick();
    ButtonLog heard;
    input->Press(KeyCode::B);
    Tick(3);
    input->Release(KeyCode::B);
    Tick(2);
    input->SetMouseButton(1, true);
    Tick();
    input->SetMouseButton(1, false);
    Tick();
    EXPECT_EQ(heard.seen, (Names{"LookBackCamera(true)", "LookBackCamera(false)",
                                 "HoldOrbitCamera(true)", "HoldOrbitCamera(false)"}));
}

TEST_F(InputManager, ButtonOperationsRaiseOnlyTheirEvents) {
    ButtonLog heard;
    using M = VELK_InputManager;
    M::SteeringHelper();
    M::TractionHelper();
    M::AngularDragHelper();
    M::ABS();
    M::ESP();
    M::TCS();
    M::Options();
    M::StopEngine();
    M::HoldOrbitCamera(true);
    EXPECT_EQ(heard.seen, (Names{"SteeringHelper", "TractionHelper", "AngularDragHelper", "ABS",
                                 "ESP", "TCS", "Options", "StopEngine", "HoldOrbitCamera(true)"}));
}

TEST_F(InputManager, AnOverriddenSnapshotIsLeftAloneUntilReleased) {
    UseLegacyInput();
    VELK_InputManager* manager = VELK_InputManager::Instance();
    auto given = std::make_shared<VELK_Inputs>(0.3f, 0.0f, -0.2f, 0.0f, 0.0f, 0.0f, Vector2(0.0f));
    manager->OverrideInputs(given);
    ButtonLog heard;
    input->SetAxisRaw("VELK_Throttle", 1.0f);
    input->Press(KeyCode::I);
    Tick(2);
    EXPECT_EQ(manager->GetInputs(), given);
    EXPECT_EQ(given->throttleInput, 0.3f);
    EXPECT_EQ(given->steerInput, -0.2f);
    EXPECT_TRUE(heard.seen.empty()) << "no keys are read either";

    // Released: the manager refills the object it holds.
    manager->DisableOverrideInputs();
    Tick();
    EXPECT_EQ(manager->inputs, given);
    EXPECT_EQ(given->throttleInput, 1.0f);
}

TEST_F(InputManager, MobilePathCopiesTheMobileValuesAndDropsThePointer) {
    settings->mobileControllerEnabled = true;
    VELK_InputManager* manager = VELK_InputManager::Instance();
    manager->inputs->throttleInput = 0.4f;
    manager->inputs->clutchInput = 0.7f;
    manager->inputs->mouseInput = Vector2(5.0f, 5.0f);
    Tick();
    EXPECT_EQ(manager->inputs->throttleInput, 0.4f) << "no mobile controls: values stay";
    EXPECT_EQ(manager->inputs->mouseInput, Vector2(0.0f)) << "a stale delta would orbit on";

    auto* mobile = SceneObject::Create("Mobile")->AddComponent<VELK_MobileInputs>();
    mobile->SetEnabled(false);  // holds the values set here
    mobile->throttleInput = 0.9f;
    mobile->brakeInput = 0.1f;
    mobile->steerInput = -0.5f;
    mobile->ebrakeInput = 1.0f;
    mobile->nosInput = 0.2f;
    Tick();
    const VELK_Inputs& in = *manager->inputs;
    EXPECT_EQ(in.throttleInput, 0.9f);
    EXPECT_EQ(in.brakeInput, 0.1f);
    EXPECT_EQ(in.steerInput, -0.5f);
    EXPECT_EQ(in.handbrakeInput, 1.0f);
    EXPECT_EQ(in.nosInput, 0.2f);
    EXPECT_EQ(in.clutchInput, 0.7f) << "the phone has no clutch";
}

TEST_F(InputManager, OneManagerServesEveryScene) {
    UseLegacyInput();
    rt().RegisterScene(0, "Drive", [] {
        SceneObject::Create("VELK_InputManager")->AddComponent<VELK_InputManager>();
    });
    VELK_InputManager* kept = VELK_InputManager::Instance();
    EXPECT_TRUE(kept->object().KeptAcrossSceneLoads());

    rt().LoadScene("Drive");
    Tick();
    rt().LoadScene("Drive");
    Tick(2);
    EXPECT_EQ(VELK_InputManager::Instance(), kept);
    EXPECT_EQ(engine::FindObjectsOfType<VELK_InputManager>().size(), 1u);

    ButtonLog heard;
    Tap(KeyCode::I);
    EXPECT_EQ(heard.Presses(), Names{"StartEngine"}) << "raised once";
}

}  // namespace
