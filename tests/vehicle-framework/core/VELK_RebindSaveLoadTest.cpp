#include "vehicle-framework/core/VELK_RebindSaveLoad.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/store/Preferences.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_InputActions.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_Settings.h"

namespace {

using engine::LogLevel;
using engine::Preferences;

class RebindSaveLoad : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        actions = VELK_InputActions::Instance()->inputActions;
        throttle = actions->FindAction("Vehicle/Throttle");
        brake = actions->FindAction("Vehicle/Brake");
    }
    // A saved text with the throttle's first binding on T, made by the action set itself.
    std::string ThrottleOnT() {
        throttle->ApplyBindingOverride(0, "<Keyboard>/t");
        std::string text = actions->SaveBindingOverridesAsJson();
        actions->RemoveAllBindingOverrides();
        return text;
    }
    static const std::optional<std::string>& Override(const engine::InputAction* a, int binding) {
        return a->Bindings()[static_cast<std::size_t>(binding)].overridePath;
    }

    std::shared_ptr<engine::InputActionAsset> actions;
    engine::InputAction* throttle = nullptr;
    engine::InputAction* brake = nullptr;
};

TEST_F(RebindSaveLoad, SavedOverridesComeBackInPlaceOfTheCurrentOnes) {
    throttle->ApplyBindingOverride(0, "<Keyboard>/t");
    VELK_RebindSaveLoad::Save();
    EXPECT_EQ(Preferences::GetString("rebinds"), actions->SaveBindingOverridesAsJson());

    actions->RemoveAllBindingOverrides();
    brake->ApplyBindingOverride(0, "<Keyboard>/g");
    VELK_RebindSaveLoad::Load();
    EXPECT_EQ(Override(throttle, 0), "<Keyboard>/t");
    EXPECT_FALSE(Override(brake, 0).has_value()) << "earlier overrides are removed first";
}

TEST_F(RebindSaveLoad, NothingStoredLoadsNothing) {
    brake->ApplyBindingOverride(0, "<Keyboard>/g");
    VELK_RebindSaveLoad::Load();
    Preferences::SetString("rebinds", "");
    VELK_RebindSaveLoad::Load();
    EXPECT_EQ(Override(brake, 0), "<Keyboard>/g");
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(RebindSaveLoad, ATextThatIsNotOverridesChangesNothing) {
    const std::string good = ThrottleOnT();
    brake->ApplyBindingOverride(0, "<Keyboard>/g");
    const std::vector<std::string> bad = {
        "not json",
        "[1, 2]",
        R"({"bindings": 3})",
        R"({"bindings": [{"action": "Vehicle/Throttle", "id": 7, "path": "<Keyboard>/t"}]})",
        R"({"bindings": [{"action": "Vehicle/Throttle", "path": "<Keyboard>/t"}]})",
        good.substr(0, good.size() / 2),  // cut short
    };
    for (const std::string& text : bad) {
        log.Clear();
        Preferences::SetString("rebinds", text);
        VELK_RebindSaveLoad::Load();
        EXPECT_EQ(Override(brake, 0), "<Keyboard>/g") << text;
        EXPECT_FALSE(Override(throttle, 0).has_value()) << text;
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << text;
    }
}

TEST_F(RebindSaveLoad, UnknownActionsAreSkipped) {
    // The same entry once more, first, under an action this game does not have.
    nlohmann::json text = nlohmann::json::parse(ThrottleOnT());
    nlohmann::json stranger = text["bindings"][0];
    stranger["action"] = "Boat/Sail";
    text["bindings"].insert(text["bindings"].begin(), stranger);
    Preferences::SetString("rebinds", text.dump());
    VELK_RebindSaveLoad::Load();
    EXPECT_EQ(Override(throttle, 0), "<Keyboard>/t");
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(RebindSaveLoad, SceneManagerLoadsAtCreationAndSavesWhenDisabled) {
    auto settings = VELK_Settings::Instance();
    ASSERT_TRUE(settings->autoSaveLoadInputRebind) << "on by default";
    Preferences::SetString("rebinds", ThrottleOnT());
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    EXPECT_EQ(Override(throttle, 0), "<Keyboard>/t");

    brake->ApplyBindingOverride(0, "<Keyboard>/g");
    manager->SetEnabled(false);
    EXPECT_EQ(Preferences::GetString("rebinds"), actions->SaveBindingOverridesAsJson());

    // Off: neither.
    settings->autoSaveLoadInputRebind = false;
    actions->RemoveAllBindingOverrides();
    manager->SetEnabled(true);
    manager->SetEnabled(false);
    EXPECT_NE(Preferences::GetString("rebinds"), actions->SaveBindingOverridesAsJson());
    engine::Destroy(&manager->object());
    Tick();
    VELK_SceneManager::Instance();
    EXPECT_FALSE(Override(throttle, 0).has_value());
}

}  // namespace
