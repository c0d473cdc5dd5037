#include <gtest/gtest.h>

#include "content/Assets.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineTest.h"
#include "vehicle-framework/core/VELK_DemoScenes.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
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
    EXPECT_FALSE(settings->autoSaveLoadInputRebind) << "no rebind store to use yet";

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

}  // namespace
