/*
 * Exercises the settings assets that are reached through a shared accessor, and the defaults and
 * fallbacks inside them. The accessor finds an asset by its registered name and hands back the
 * same object while somebody still holds it, so the order of replacing, releasing and clearing
 * decides what a read returns. The other tests work on local objects: preset selection with its
 * warnings, the default steering curve, and the paths kept beside the demo scene references.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Resources.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_DemoScenes.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_InputActions.h"
#include "vehicle-framework/core/VELK_Settings.h"

namespace {

using engine::LogLevel;
using engine::Resources;

class Settings : public testing_support::VehicleFixture {};

TEST_F(Settings, InstanceLoadsByNameOnceAndAgainAfterTheAssetWentAway) {
    std::shared_ptr<VELK_Settings> first = VELK_Settings::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(VELK_Settings::Instance(), first);
    EXPECT_EQ(first, Resources::Load<VELK_Settings>("VELK_Settings"));
    EXPECT_NE(VELK_GroundMaterials::Instance(), nullptr);
    EXPECT_NE(VELK_DemoScenes::Instance(), nullptr);
    EXPECT_NE(VELK_InputActions::Instance(), nullptr);

    // Replaced in the registry: the kept one stays while somebody holds it.
    Resources::Register("VELK_Settings", std::make_shared<VELK_Settings>());
    EXPECT_EQ(VELK_Settings::Instance(), first);

    // Unloaded: nothing holds it any more, so the next read loads again.
    first.reset();
    // Clearing also drops the replacement registered above. Without it the next read would find
    // that asset by name instead of returning null.
    Resources::Clear();
    EXPECT_EQ(VELK_Settings::Instance(), nullptr);
    auto replacement = std::make_shared<VELK_Settings>();
    Resources::Register("VELK_Settings", replacement);
    EXPECT_EQ(VELK_Settings::Instance(), replacement);
}

TEST_F(Settings, InstanceIgnoresAnAssetOfAnotherType) {
    Resources::Clear();
    // The name matches what the accessor looks up but the type does not, so the lookup must end in
    // null and not in a wrongly typed pointer.
    Resources::Register("VELK_GroundMaterials", std::make_shared<VELK_Settings>());
    EXPECT_EQ(VELK_GroundMaterials::Instance(), nullptr);
}

TEST_F(Settings, SelectedBehaviorIsNoneWhenOffOrOutOfRange) {
    VELK_Settings s;
    s.behaviorTypes.resize(3);
    s.behaviorTypes[1].behaviorName = "one";
    // Three presets make 0 to 2 the valid indexes, so 3 is the first one past the end. With the
    // override off, even index 9 gives no warning, because the index does not matter then. With
    // the list emptied, index 0 is out of range too.
    struct Case {
        bool overrideOn;
        int index;
        bool presets;
        const char* expectedName;  // nullptr: none
        bool warns;
    };
    const Case cases[] = {
        {true, 1, true, "one", false},    {false, 1, true, nullptr, false},
        {false, 9, true, nullptr, false}, {true, 3, true, nullptr, true},
        {true, -1, true, nullptr, true},  {true, 0, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "override " << c.overrideOn << " index " << c.index);
        log.Clear();
        // Each case changes its own copy, so emptying the presets in one case cannot reach the
        // next.
        VELK_Settings settings = s;
        settings.overrideBehavior = c.overrideOn;
        settings.behaviorSelectedIndex = c.index;
        if (!c.presets) settings.behaviorTypes.clear();
        const VELK_Settings::BehaviorType* selected = settings.SelectedBehaviorType();
        if (c.expectedName) {
            ASSERT_NE(selected, nullptr);
            EXPECT_EQ(selected->behaviorName, c.expectedName);
        } else {
            EXPECT_EQ(selected, nullptr);
        }
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), c.warns ? 1 : 0);
    }
}

TEST_F(Settings, NewPresetSteersLessAtSpeed) {
    VELK_Settings::BehaviorType preset;
    ASSERT_NE(preset.steeringCurve, nullptr);
    EXPECT_FLOAT_EQ(preset.steeringCurve->Evaluate(0.0f), 40.0f);
    EXPECT_FLOAT_EQ(preset.steeringCurve->Evaluate(50.0f), 20.0f);
    EXPECT_FLOAT_EQ(preset.steeringCurve->Evaluate(200.0f), 5.0f);
}

TEST_F(Settings, DemoScenePathsComeFromTheReferencesAndCleanEmptiesBoth) {
    VELK_DemoScenes scenes;
    scenes.demo_City = engine::SceneInfo{4, "City"};
    scenes.path_demo_City = "stale";
    scenes.path_demo_Damage = "stale";
    // One stale path has a scene reference and the other has none. Both must be overwritten, or an
    // old path would survive.
    scenes.GetPaths();
    // Authoring paths are not known while the game runs.
    EXPECT_EQ(scenes.path_demo_City, "");
    EXPECT_EQ(scenes.path_demo_Damage, "");

    scenes.path_demo_Transport = "x";
    scenes.Clean();
    EXPECT_FALSE(scenes.demo_City.has_value());
    EXPECT_EQ(scenes.path_demo_Transport, "");
}

}  // namespace
