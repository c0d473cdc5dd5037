#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Resources.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "tests/support/InputFixture.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_InputActions.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_DefaultAssets.h"

namespace {

using engine::KeyCode;
using engine::LogLevel;

class DefaultAssets : public testing_support::InputFixture {};

TEST_F(DefaultAssets, AloneTheyCarryTheKeysToTheInputSnapshot) {
    VELK_DefaultAssets::Register();
    ASSERT_NE(VELK_Settings::Instance(), nullptr);
    EXPECT_EQ(VELK_Settings::Instance()->behaviorTypes.size(), 1u);
    ASSERT_NE(VELK_GroundMaterials::Instance(), nullptr);
    EXPECT_EQ(VELK_GroundMaterials::Instance()->frictions.size(), 1u);
    VELK_SceneManager::Instance();
    VELK_InputManager* manager = VELK_InputManager::Instance();
    input->Press(KeyCode::W);
    input->Press(KeyCode::D);
    Tick(2);
    EXPECT_FLOAT_EQ(manager->inputs->throttleInput, 1.0f);
    EXPECT_FLOAT_EQ(manager->inputs->steerInput, 1.0f);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(DefaultAssets, AProjectsOwnAssetsStay) {
    auto own = std::make_shared<VELK_Settings>();
    engine::Resources::Register("VELK_Settings", own);
    VELK_DefaultAssets::Register();
    EXPECT_EQ(VELK_Settings::Instance(), own);
    EXPECT_NE(VELK_InputActions::Instance(), nullptr);
}

TEST_F(DefaultAssets, ASceneWithoutThemSaysSoOnce) {
    VELK_SceneManager::Instance();
    VELK_InputManager::Instance();
    Tick(120);
    EXPECT_EQ(log.CountContaining("VELK_Settings is not registered: this scene runs without"), 1);
    EXPECT_EQ(log.CountContaining("VELK_GroundMaterials is not registered"), 1);
    EXPECT_EQ(log.CountContaining("VELK_Settings is not registered, so the input manager"), 1);
}

TEST_F(DefaultAssets, AnActionSetWithoutAnActionNamesItOnce) {
    // The actions up to the brake, nothing after.
    auto set = std::make_shared<engine::InputActionAsset>("Short");
    engine::InputActionMap& vehicle = set->AddActionMap("Vehicle");
    vehicle.AddAction("Throttle").AddBinding("<Keyboard>/w");
    vehicle.AddAction("Brake").AddBinding("<Keyboard>/s");
    auto actions = std::make_shared<VELK_InputActions>();
    actions->inputActions = set;
    engine::Resources::Register("VELK_InputActions", actions);
    VELK_DefaultAssets::Register();
    VELK_InputManager* manager = VELK_InputManager::Instance();
    input->Press(KeyCode::W);
    Tick(120);
    EXPECT_FLOAT_EQ(manager->inputs->throttleInput, 1.0f);
    EXPECT_EQ(log.CountContaining("The input actions have no action 2 (Steering) in map 0 "
                                  "(Vehicle)"),
              1);
    EXPECT_EQ(log.CountContaining("no action 22 (Clutch) in map 0 (Vehicle)"), 1);
    EXPECT_EQ(log.CountContaining("no action 1 (ChangeCamera) in map 1 (Camera)"), 1);
}

}  // namespace
