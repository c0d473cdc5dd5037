#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "game-scripts/run/GameManager.h"

namespace engine {
class Runtime;
}

namespace content {

// A run scene: one variant of a map. Its number is the one the variant names in the maps asset.
struct RunSceneSheet {
    int index;
    std::string_view name;
    GameManager::Mode mode;
    GameManager::DayOrNight dayOrNight;
    // Traffic templates with their copies in the pool.
    std::vector<std::pair<std::string_view, int>> traffic;
};

inline constexpr std::string_view kMenuSceneName = "Menu";
inline constexpr std::string_view kMapSelectSceneName = "MapSelect";

// The demo scenes, numbered clear of the game's own (0 menu, 1 map select, 2 to 5 the runs in
// content/Maps.h). They are loaded by name; a number is only a place in the table.
inline constexpr int kArcadeDemoSceneIndex = 20;
inline constexpr int kAiDemoSceneIndex = 30;
inline constexpr int kAddonsDemoSceneIndex = 40;
inline constexpr int kDemoMenuSceneIndex = 50;
inline constexpr int kDemoCitySceneIndex = 51;
inline constexpr int kDemoCarSelectionSceneIndex = 52;
inline constexpr int kDemoDamageSceneIndex = 53;
inline constexpr int kDemoAPISceneIndex = 54;
inline constexpr int kDemoCustomizationSceneIndex = 55;

inline constexpr std::string_view kArcadeDemoSceneName = "demo_Arcade";
inline constexpr std::string_view kAiDemoSceneName = "demo_AI";
inline constexpr std::string_view kAddonsDemoSceneName = "demo_Addons";
inline constexpr std::string_view kDemoMenuSceneName = "demo_AIO";
inline constexpr std::string_view kDemoCitySceneName = "demo_City";
inline constexpr std::string_view kDemoCarSelectionSceneName = "demo_CarSelection";
inline constexpr std::string_view kDemoDamageSceneName = "demo_Damage";
inline constexpr std::string_view kDemoAPISceneName = "demo_APIBlank";
inline constexpr std::string_view kDemoCustomizationSceneName = "demo_Customization";

// A scene built by one function: the menus and the demo scenes.
struct SceneSheet {
    int index;
    std::string_view name;
    void (*build)();
};

// Every run scene, in build order after the menu and the map selection.
const std::vector<RunSceneSheet>& RunScenes();
// Every other scene: the menus and the demo scenes.
const std::vector<SceneSheet>& FixedScenes();
// The build-index table: 0 menu and garage, 1 map selection, the run scenes, the demo scenes.
void RegisterScenes(engine::Runtime& runtime);
// Assets, templates and scenes: what a fresh Runtime needs to play the game.
void RegisterContent(engine::Runtime& runtime);

}  // namespace content
