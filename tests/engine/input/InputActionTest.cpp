#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionRebindingOperation.h"
#include "engine/input/InputControlPath.h"
#include "tests/support/InputFixture.h"

namespace {

using engine::InputAction;
using engine::InputActionPhase;
using engine::InputActionType;
using engine::InputControlPath;
using engine::KeyCode;
using engine::Vector2;

class InputActions : public testing_support::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        auto& driving = asset->AddActionMap("Driving");
        throttle = &driving.AddAction("Throttle");
        throttle->AddBinding("<Keyboard>/w");
        throttle->AddBinding("<Gamepad>/rightTrigger");
        steer = &driving.AddAction("Steer");
        steer->AddCompositeBinding("1DAxis")
            .With("negative", "<Keyboard>/a")
            .With("positive", "<Keyboard>/d");
        steer->AddBinding("<Gamepad>/leftStick/x");
        move = &driving.AddAction("Move", InputActionType::Value, "Vector2");
        move->AddCompositeBinding("2DVector")
            .With("up", "<Keyboard>/w")
            .With("down", "<Keyboard>/s")
            .With("left", "<Keyboard>/a")
            .With("right", "<Keyboard>/d");
        shiftUp = &driving.AddAction("ShiftUp", InputActionType::Button);
        shiftUp->AddBinding("<Keyboard>/leftShift");
        shiftUp->AddBinding("<Gamepad>/buttonNorth");
        auto& camera = asset->AddActionMap("Camera");
        look = &camera.AddAction("Look", InputActionType::Value, "Vector2");
        look->AddBinding("<Mouse>/delta");
        asset->Enable();
    }

    // Phases a callback saw, with the value it read.
    struct Seen {
        InputActionPhase phase;
        float value;
        bool operator==(const Seen&) const = default;
    };
    std::vector<engine::Subscription> Record(InputAction& action, std::vector<Seen>& out) {
        auto note = [&out](const InputAction::CallbackContext& c) {
            out.push_back({c.phase, c.ReadValue<float>()});
        };
        std::vector<engine::Subscription> subs;
        subs.push_back(action.started.Subscribe(note));
        subs.push_back(action.performed.Subscribe(note));
        subs.push_back(action.canceled.Subscribe(note));
        return subs;
    }
    void Hold(std::initializer_list<KeyCode> keys) {
        input->ReleaseAll();
        for (KeyCode k : keys) input->Press(k);
        Tick();
    }

    std::shared_ptr<engine::InputActionAsset> asset =
        std::make_shared<engine::InputActionAsset>("Controls");
    InputAction* throttle = nullptr;
    InputAction* steer = nullptr;
    InputAction* move = nullptr;
    InputAction* shiftUp = nullptr;
    InputAction* look = nullptr;
};

TEST_F(InputActions, AddressedByPositionAndByName) {
    ASSERT_EQ(asset->ActionMapCount(), 2);
    EXPECT_EQ(asset->GetActionMap(0)->GetAction(3), shiftUp);
    EXPECT_EQ(asset->GetActionMap(1)->GetAction(0), look);
    EXPECT_EQ(asset->GetActionMap(2), nullptr);
    EXPECT_EQ(asset->GetActionMap(0)->GetAction(4), nullptr);
    EXPECT_EQ(asset->FindAction("Camera/Look"), look);
    EXPECT_EQ(asset->FindAction("Steer"), steer);
    EXPECT_EQ(asset->FindAction("Camera/Steer"), nullptr);
}

TEST_F(InputActions, CompositesAndTheStrongestBindingGiveTheValue) {
    struct Case {
        std::vector<KeyCode> keys;
        float steer;
        Vector2 move;
    };
    const float d = 0.70710677f;
    const std::vector<Case> cases = {
        {{}, 0.0f, {0, 0}},
        {{KeyCode::A}, -1.0f, {-1, 0}},
        {{KeyCode::D}, 1.0f, {1, 0}},
        {{KeyCode::A, KeyCode::D}, 0.0f, {0, 0}},
        {{KeyCode::W}, 0.0f, {0, 1}},
        {{KeyCode::W, KeyCode::D}, 1.0f, {d, d}},
        {{KeyCode::S, KeyCode::A}, -1.0f, {-d, -d}},
    };
    for (const Case& c : cases) {
        input->ReleaseAll();
        for (KeyCode k : c.keys) input->Press(k);
        Tick();
        EXPECT_FLOAT_EQ(steer->ReadValue<float>(), c.steer) << c.keys.size() << " keys";
        EXPECT_NEAR(move->ReadValue<Vector2>().x, c.move.x, 1e-6f);
        EXPECT_NEAR(move->ReadValue<Vector2>().y, c.move.y, 1e-6f);
    }

    input->ReleaseAll();
    input->SetControl("<Gamepad>/leftStick/x", -0.3f);
    Tick();
    EXPECT_FLOAT_EQ(steer->ReadValue<float>(), -0.3f);
    input->Press(KeyCode::D);
    Tick();
    EXPECT_FLOAT_EQ(steer->ReadValue<float>(), 1.0f) << "the stronger control wins";

    input->SetMouseDelta({3.0f, -4.0f});
    Tick();
    EXPECT_EQ(look->ReadValue<Vector2>(), Vector2(3.0f, -4.0f));
    EXPECT_FLOAT_EQ(look->ReadValue<float>(), 5.0f);
}

TEST_F(InputActions, ButtonPerformsOnPressAndCancelsOnRelease) {
    std::vector<Seen> seen;
    auto subs = Record(*shiftUp, seen);
    Hold({KeyCode::LeftShift});
    EXPECT_EQ(seen, (std::vector<Seen>{{InputActionPhase::Started, 1.0f},
                                       {InputActionPhase::Performed, 1.0f}}));
    EXPECT_TRUE(shiftUp->Triggered());
    EXPECT_TRUE(shiftUp->WasPressedThisFrame());

    seen.clear();
    Tick();
    EXPECT_TRUE(seen.empty()) << "holding does not repeat";
    EXPECT_FALSE(shiftUp->Triggered());
    EXPECT_FALSE(shiftUp->WasPressedThisFrame());
    EXPECT_TRUE(shiftUp->IsPressed());

    Hold({});
    EXPECT_EQ(seen, (std::vector<Seen>{{InputActionPhase::Canceled, 0.0f}}));
    EXPECT_TRUE(shiftUp->WasReleasedThisFrame());

    // Disabled: nothing; enabled again with the button held: it waits for the next press.
    shiftUp->Disable();
    seen.clear();
    Hold({KeyCode::LeftShift});
    EXPECT_TRUE(seen.empty());
    shiftUp->Enable();
    Tick();
    EXPECT_TRUE(seen.empty());
    Hold({});
    Hold({KeyCode::LeftShift});
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(InputActions, ValueStartsPerformsOnChangeAndCancelsAtRest) {
    std::vector<Seen> seen;
    auto subs = Record(*steer, seen);
    input->SetControl("<Gamepad>/leftStick/x", 0.25f);
    Tick();
    input->SetControl("<Gamepad>/leftStick/x", 0.5f);
    Tick();
    Tick();  // unchanged
    input->SetControl("<Gamepad>/leftStick/x", 0.0f);
    Tick();
    EXPECT_EQ(seen, (std::vector<Seen>{{InputActionPhase::Started, 0.25f},
                                       {InputActionPhase::Performed, 0.25f},
                                       {InputActionPhase::Performed, 0.5f},
                                       {InputActionPhase::Canceled, 0.0f}}));
    EXPECT_EQ(steer->Phase(), InputActionPhase::Waiting);

    seen.clear();
    Hold({KeyCode::D});
    steer->Disable();
    EXPECT_EQ(seen.back(), (Seen{InputActionPhase::Canceled, 0.0f})) << "disabling cancels";
    EXPECT_EQ(steer->ReadValue<float>(), 0.0f);
    EXPECT_EQ(steer->Phase(), InputActionPhase::Disabled);
}

TEST_F(InputActions, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    auto sub = shiftUp->performed.Subscribe(
        [](const InputAction::CallbackContext&) { throw std::runtime_error("handler failed"); });
    input->Press(KeyCode::LeftShift);
    input->Press(KeyCode::W);
    Tick();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "handler failed"));
    EXPECT_EQ(throttle->ReadValue<float>(), 1.0f);
}

TEST_F(InputActions, DisplayStringsAndDeviceLayouts) {
    struct Case {
        InputAction* action;
        int binding;
        const char* text;
        const char* layout;
        const char* control;
    };
    const std::vector<Case> cases = {
        {throttle, 0, "W", "Keyboard", "w"},
        {throttle, 1, "Right Trigger", "Gamepad", "rightTrigger"},
        {steer, 0, "A/D", "", ""},
        {steer, 3, "Left Stick/X", "Gamepad", "leftStick/x"},
        {shiftUp, 0, "Left Shift", "Keyboard", "leftShift"},
        {look, 0, "Delta", "Mouse", "delta"},
        {look, 7, "", "", ""},
    };
    for (const Case& c : cases) {
        const auto shown = c.action->GetBindingDisplay(c.binding);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.deviceLayoutName, c.layout);
        EXPECT_EQ(shown.controlPath, c.control);
    }
    EXPECT_TRUE(InputControlPath::IsKeyboardBinding("<Keyboard>/w"));
    EXPECT_FALSE(InputControlPath::IsKeyboardBinding("<Gamepad>/buttonSouth"));
    EXPECT_TRUE(InputControlPath::IsGamepadBinding("<gamepad>/buttonSouth"));
    EXPECT_FALSE(InputControlPath::IsGamepadBinding("Gamepad/buttonSouth"));
    EXPECT_TRUE(InputControlPath::Matches("Mouse", "<Mouse>/leftButton"));
    EXPECT_TRUE(InputControlPath::Matches("<Gamepad>/leftStick", "<Gamepad>/leftStick/x"));
    EXPECT_FALSE(InputControlPath::Matches("<Gamepad>/left", "<Gamepad>/leftStick/x"));

    shiftUp->ApplyBindingOverride(0, "<Keyboard>/e");
    EXPECT_EQ(shiftUp->GetBindingDisplayString(0), "E");
}

TEST_F(InputActions, BindingOverridesRoundTripThroughJson) {
    shiftUp->ApplyBindingOverride(0, "<Keyboard>/e");
    steer->ApplyBindingOverride(1, "<Keyboard>/leftArrow");  // the negative part
    const std::string saved = asset->SaveBindingOverridesAsJson();

    const auto json = nlohmann::json::parse(saved);
    ASSERT_EQ(json["bindings"].size(), 2u);
    EXPECT_EQ(json["bindings"][0]["action"], "Driving/Steer");
    EXPECT_EQ(json["bindings"][0]["id"], steer->Bindings()[1].id);
    EXPECT_EQ(json["bindings"][0]["path"], "<Keyboard>/leftArrow");
    EXPECT_EQ(json["bindings"][1]["action"], "Driving/ShiftUp");

    asset->RemoveAllBindingOverrides();
    EXPECT_EQ(asset->SaveBindingOverridesAsJson(), R"({"bindings":[]})");
    Hold({KeyCode::E});
    EXPECT_FALSE(shiftUp->IsPressed());

    // A fresh asset built the same way takes the overrides: ids do not depend on the run.
    ASSERT_TRUE(asset->LoadBindingOverridesFromJson(saved));
    EXPECT_EQ(asset->SaveBindingOverridesAsJson(), saved);
    Hold({});
    Hold({KeyCode::E});
    EXPECT_TRUE(shiftUp->Triggered());
    Hold({KeyCode::LeftArrow});
    EXPECT_FLOAT_EQ(steer->ReadValue<float>(), -1.0f);
    Hold({KeyCode::LeftShift, KeyCode::A});
    EXPECT_FALSE(shiftUp->IsPressed()) << "the default path is replaced";
    EXPECT_FLOAT_EQ(steer->ReadValue<float>(), 0.0f);
}

TEST_F(InputActions, MalformedOrWrongFormOverridesChangeNothing) {
    shiftUp->ApplyBindingOverride(0, "<Keyboard>/e");
    const std::string before = asset->SaveBindingOverridesAsJson();
    const std::string good = R"({"action":"Driving/Throttle","id":")" + throttle->Bindings()[0].id +
                             R"(","path":"<Keyboard>/up"})";
    struct Rejected {
        std::string text;
        const char* why;
    };
    const Rejected rejected[] = {
        {"", "malformed JSON"},
        {"not json", "malformed JSON"},
        {R"({"bindings":[)" + good, "malformed JSON"},
        {R"({"bindings":[)" + good + "," + std::string(100000, '[') + std::string(100000, ']') +
             "]}",
         "nested deeper than 64 levels"},
        {"[]", "expected an object, got array"},
        {"{}", "bindings: missing"},
        {R"({"bindings":{}})", "bindings: expected an array, got object"},
        {R"({"bindings":[)" + good + R"(,42]})", "bindings[1]: expected an object, got number"},
        {R"({"bindings":[)" + good + R"(,{"id":"x","path":"<Keyboard>/q"}]})",
         "bindings[1].action: missing"},
        {R"({"bindings":[)" + good + R"(,{"action":"Driving/Throttle","id":7,"path":""}]})",
         "bindings[1].id: expected a string, got number"},
        {R"({"bindings":[)" + good + R"(,{"action":"Driving/Throttle","id":"x","path":null}]})",
         "bindings[1].path: expected a string, got null"},
        {R"({"bindings":[)" + good +
             R"(,{"action":"Driving/Throttle","id":"x","path":"","processors":[]}]})",
         "bindings[1].processors: expected a string, got array"},
    };
    for (const Rejected& r : rejected) {
        SCOPED_TRACE(r.text.substr(0, 80));
        log.Clear();
        EXPECT_FALSE(asset->LoadBindingOverridesFromJson(r.text));
        EXPECT_EQ(asset->SaveBindingOverridesAsJson(), before);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error,
                            std::string(R"(InputActionAsset "Controls": binding overrides not )"
                                        "loaded: ") +
                                r.why),
                  1);
    }

    // Unknown actions and binding ids are skipped, the rest applies.
    const std::string mixed = R"({"bindings":[)" + good +
                              R"(,{"action":"Driving/Gone","id":"x","path":"<Keyboard>/q"})" +
                              R"(,{"action":"Camera/Look","id":"nope","path":"<Keyboard>/q"}]})";
    EXPECT_TRUE(asset->LoadBindingOverridesFromJson(mixed));
    EXPECT_EQ(throttle->Bindings()[0].EffectivePath(), "<Keyboard>/up");
    EXPECT_FALSE(look->Bindings()[0].HasOverride());
    EXPECT_EQ(shiftUp->Bindings()[0].EffectivePath(), "<Keyboard>/e") << "loading adds on top";
}

TEST_F(InputActions, AnOverrideThatIsNotUtf8IsLeftOutOfTheSave) {
    shiftUp->ApplyBindingOverride(0, "<Keyboard>/e");
    throttle->ApplyBindingOverride(0, "<Keyboard>/\xff");
    std::string saved;
    ASSERT_NO_THROW(saved = asset->SaveBindingOverridesAsJson());
    const auto json = nlohmann::json::parse(saved);
    ASSERT_EQ(json["bindings"].size(), 1u);
    EXPECT_EQ(json["bindings"][0]["action"], "Driving/ShiftUp");
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        R"(InputActionAsset "Controls": binding override of "Driving/Throttle" )"
                        "not saved: text is not valid UTF-8"),
              1);
}

TEST_F(InputActions, BindingIdsAreStableAcrossBuildsOfTheSameContent) {
    engine::InputActionAsset again("Controls");
    auto& map = again.AddActionMap("Driving");
    map.AddAction("Throttle").AddBinding("<Keyboard>/w");
    EXPECT_EQ(map.GetAction(0)->Bindings()[0].id, throttle->Bindings()[0].id);
    EXPECT_NE(throttle->Bindings()[0].id, throttle->Bindings()[1].id);
    EXPECT_NE(steer->Bindings()[2].id, move->Bindings()[4].id);
}

class Rebinding : public InputActions {
protected:
    std::shared_ptr<engine::InputActionRebindingOperation> Start(InputAction& action, int index) {
        auto op = action.PerformInteractiveRebinding(index);
        op->WithControlsExcluding("<Mouse>")
            .WithCancelingThrough("<Keyboard>/escape")
            .OnComplete([this](engine::InputActionRebindingOperation& o) {
                completed.push_back(o.SelectedControl());
                o.Dispose();
            })
            .OnCancel([this](engine::InputActionRebindingOperation&) { ++canceled; })
            .Start();
        return op;
    }
    std::vector<std::string> completed;
    int canceled = 0;
};

TEST_F(Rebinding, TheNextControlActuatedCompletesIt) {
    input->Press(KeyCode::Q);  // already held: not a new actuation
    Tick();
    shiftUp->Disable();
    auto op = Start(*shiftUp, 0);
    input->SetMouseButton(0, true);                    // excluded
    input->SetControl("<Gamepad>/leftStick/x", 0.3f);  // not actuated enough
    Tick();
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(op->Completed());

    input->SetControl("<Gamepad>/buttonSouth", 1.0f);
    Tick();
    EXPECT_EQ(completed, (std::vector<std::string>{"<Gamepad>/buttonSouth"}));
    EXPECT_EQ(shiftUp->Bindings()[0].EffectivePath(), "<Gamepad>/buttonSouth");
    EXPECT_EQ(shiftUp->GetBindingDisplayString(0), "Button South");
    EXPECT_EQ(shiftUp->Bindings()[1].EffectivePath(), "<Gamepad>/buttonNorth");

    input->Press(KeyCode::R);
    Tick();
    EXPECT_EQ(completed.size(), 1u) << "a finished operation listens no more";

    // A composite's part is rebound on its own.
    Start(*steer, 2);
    input->ReleaseAll();
    Tick();
    input->Press(KeyCode::RightArrow);
    Tick();
    EXPECT_EQ(steer->Bindings()[2].EffectivePath(), "<Keyboard>/rightArrow");
    EXPECT_EQ(steer->GetBindingDisplayString(0), "A/Right Arrow");
}

TEST_F(Rebinding, TheCancelControlCancelsAndKeepsTheBinding) {
    auto op = Start(*shiftUp, 0);
    input->Press(KeyCode::Escape);
    Tick();
    EXPECT_EQ(canceled, 1);
    EXPECT_TRUE(op->Canceled());
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(shiftUp->Bindings()[0].HasOverride());

    auto second = Start(*shiftUp, 0);
    second->Cancel();
    EXPECT_EQ(canceled, 2);
    input->ReleaseAll();
    Tick();
    input->Press(KeyCode::K);
    Tick();
    EXPECT_TRUE(completed.empty());

    log.Clear();
    Start(*steer, 0);  // the composite itself has no control to take
    EXPECT_EQ(canceled, 3);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST_F(Rebinding, AnOperationOutlivingItsActionIsHarmless) {
    auto op = Start(*look, 0);
    asset.reset();
    input->Press(KeyCode::K);
    Tick();
    EXPECT_EQ(op->Action(), nullptr);
    EXPECT_TRUE(completed.empty());
}

}  // namespace
