#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "content/Assets.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputControlPath.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineTest.h"
#include "vehicle-framework/core/VELK_DemoScenes.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_InputActions.h"
#include "vehicle-framework/core/VELK_Settings.h"

namespace {

class Assets : public testing_support::EngineTest {};

TEST_F(Assets, FrameworkAssetsLoadByNameWithTheirPresets) {
    content::RegisterAssets();
    auto settings = VELK_Settings::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_GE(settings->behaviorTypes.size(), 3u);
    const VELK_Settings::BehaviorType* selected = settings->SelectedBehaviorType();
    ASSERT_NE(selected, nullptr) << "the default selection names a preset";
    for (const auto& preset : settings->behaviorTypes) {
        EXPECT_NE(preset.behaviorName, "New Behavior");
        EXPECT_LE(preset.gearShiftingDelayMinimum, preset.gearShiftingDelayMaximum);
        EXPECT_LE(preset.steeringHelperStrengthMinimum, preset.steeringHelperStrengthMaximum);
        EXPECT_LE(preset.tractionHelperStrengthMinimum, preset.tractionHelperStrengthMaximum);
        EXPECT_LE(preset.counterSteeringMinimum, preset.counterSteeringMaximum);
        EXPECT_LE(preset.steeringSpeedMinimum, preset.steeringSpeedMaximum);
        EXPECT_LE(preset.angularDragHelperMinimum, preset.angularDragHelperMaximum);
    }
    EXPECT_TRUE(settings->autoSaveLoadInputRebind) << "the player's rebinds are kept";

    auto ground = VELK_GroundMaterials::Instance();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->frictions.size(), 1u) << "entry 0 is the default ground";
    EXPECT_NE(VELK_DemoScenes::Instance(), nullptr);
}

TEST_F(Assets, EachRuntimeGetsFreshAssets) {
    content::RegisterAssets();
    auto first = VELK_Settings::Instance();
    first->behaviorSelectedIndex = 3;
    first.reset();
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.threadedTasks = false});
    EXPECT_EQ(VELK_Settings::Instance(), nullptr);
    content::RegisterAssets();
    EXPECT_EQ(VELK_Settings::Instance()->behaviorSelectedIndex, 0);
}

// The input manager addresses the set by position: map, action, and what the action gives.
TEST_F(Assets, InputActionsSitWhereTheInputManagerLooksForThem) {
    content::RegisterAssets();
    auto asset = VELK_InputActions::Instance();
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->inputActions, nullptr);
    const engine::InputActionAsset& set = *asset->inputActions;
    ASSERT_EQ(set.ActionMapCount(), 3);
    EXPECT_EQ(set.GetActionMap(0)->ActionCount(), 23);
    EXPECT_EQ(set.GetActionMap(1)->ActionCount(), 5);
    EXPECT_EQ(set.GetActionMap(2)->ActionCount(), 2);

    using engine::InputActionType;
    struct Slot {
        int map, action;
        const char* name;
        InputActionType type;
    };
    const Slot slots[] = {
        {0, 0, "Throttle", InputActionType::Value},
        {0, 1, "Brake", InputActionType::Value},
        {0, 2, "Steering", InputActionType::Value},
        {0, 3, "Handbrake", InputActionType::Value},
        {0, 4, "StartEngine", InputActionType::Button},
        {0, 10, "GearShiftUp", InputActionType::Button},
        {0, 12, "NOS", InputActionType::Value},
        {0, 15, "Gear1", InputActionType::Button},
        {0, 20, "Gear6", InputActionType::Button},
        {0, 21, "GearReverse", InputActionType::Button},
        {0, 22, "Clutch", InputActionType::Value},
        {1, 0, "Look", InputActionType::Value},
        {1, 1, "ChangeCamera", InputActionType::Button},
        {1, 4, "HoldOrbit", InputActionType::Button},
        {2, 0, "Record", InputActionType::Button},
        {2, 1, "Replay", InputActionType::Button},
    };
    for (const Slot& s : slots) {
        const engine::InputAction* action = set.GetActionMap(s.map)->GetAction(s.action);
        ASSERT_NE(action, nullptr) << s.name;
        EXPECT_EQ(action->Name(), s.name);
        EXPECT_EQ(action->Type(), s.type) << s.name;
    }
    EXPECT_EQ(set.GetActionMap(1)->GetAction(0)->ExpectedControlType(), "Vector2");
}

TEST_F(Assets, KeyboardDrivesTheDrivingActions) {
    content::RegisterAssets();
    engine::InputActionAsset& set = *VELK_InputActions::Instance()->inputActions;
    set.Enable();
    auto keys = std::make_shared<engine::ScriptedInput>();
    engine::Input::AddSource(keys);
    keys->Press(engine::KeyCode::W);
    keys->Press(engine::KeyCode::A);
    Tick();
    EXPECT_FLOAT_EQ(set.FindAction("Vehicle/Throttle")->ReadValue<float>(), 1.0f);
    EXPECT_FLOAT_EQ(set.FindAction("Vehicle/Steering")->ReadValue<float>(), -1.0f);
}

// Every action the input manager uses answers to the keyboard; the driving, light and camera
// actions to a pad as well.
TEST_F(Assets, InputActionsAnswerToKeyboardAndPad) {
    content::RegisterAssets();
    const engine::InputActionAsset& set = *VELK_InputActions::Instance()->inputActions;
    auto bound = [](const engine::InputAction& action, std::string_view layout) {
        for (const engine::InputBinding& b : action.Bindings())
            if (engine::InputControlPath::MatchesLayout(b.path, layout)) return true;
        return false;
    };
    struct Used {
        int map, action;
        bool pad;
    };
    std::vector<Used> used;
    for (int a = 0; a <= 13; ++a) used.push_back({0, a, true});
    for (int a = 15; a <= 22; ++a) used.push_back({0, a, false});
    for (int a : {0, 1, 2, 4}) used.push_back({1, a, true});
    for (int a : {0, 1}) used.push_back({2, a, false});
    for (const Used& u : used) {
        const engine::InputAction& action = *set.GetActionMap(u.map)->GetAction(u.action);
        EXPECT_TRUE(bound(action, "Keyboard") || bound(action, "Mouse")) << action.FullName();
        if (u.pad) {
            EXPECT_TRUE(bound(action, "Gamepad")) << action.FullName();
        }
    }
}

TEST_F(Assets, NamedAxesAnswerToTheirKeys) {
    content::RegisterAssets();
    auto keys = std::make_shared<engine::ScriptedInput>();
    engine::Input::AddSource(keys);
    struct Case {
        const char* axis;
        engine::KeyCode key;
        float value;
    };
    const Case cases[] = {
        {"VELK_Throttle", engine::KeyCode::W, 1.0f},
        {"VELK_Brake", engine::KeyCode::S, -1.0f},
        {"VELK_Steering", engine::KeyCode::A, -1.0f},
        {"VELK_Steering", engine::KeyCode::D, 1.0f},
        {"VELK_Handbrake", engine::KeyCode::Space, 1.0f},
        {"VELK_Clutch", engine::KeyCode::X, 1.0f},
        {"VELK_Nos", engine::KeyCode::F, 1.0f},
    };
    for (const Case& c : cases) {
        keys->Press(c.key);
        Tick();
        EXPECT_EQ(engine::Input::GetAxisRaw(c.axis), c.value) << c.axis;
        keys->Release(c.key);
    }
    EXPECT_EQ(log.CountContaining("is not setup"), 0);
}

}  // namespace
