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

// Every run scene, in build order after the menu and the map selection.
const std::vector<RunSceneSheet>& RunScenes();
// The build-index table: 0 menu and garage, 1 map selection, then the run scenes.
void RegisterScenes(engine::Runtime& runtime);
// Assets, templates and scenes: what a fresh Runtime needs to play the game.
void RegisterContent(engine::Runtime& runtime);

}  // namespace content
