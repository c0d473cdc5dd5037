#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Template.h"

class VELK_DemoScenes;

namespace engine {
class SceneObject;
}

namespace content {

// The framework's demo scenes, well clear of the game's own (0 menu, 1 map select, then the
// runs). Each is loaded by name from the settings panel's scene buttons through the demo
// launcher, which the menu scene makes.
inline constexpr int kDemoMenuSceneIndex = 50;
inline constexpr int kDemoCitySceneIndex = 51;
inline constexpr int kDemoCarSelectionSceneIndex = 52;
inline constexpr int kDemoDamageSceneIndex = 53;
inline constexpr int kDemoAPISceneIndex = 54;
inline constexpr int kDemoCustomizationSceneIndex = 55;

inline constexpr std::string_view kDemoMenuSceneName = "demo_AIO";
inline constexpr std::string_view kDemoCitySceneName = "demo_City";
inline constexpr std::string_view kDemoCarSelectionSceneName = "demo_CarSelection";
inline constexpr std::string_view kDemoDamageSceneName = "demo_Damage";
inline constexpr std::string_view kDemoAPISceneName = "demo_APIBlank";
inline constexpr std::string_view kDemoCustomizationSceneName = "demo_Customization";

// The customization screen on a canvas: tabs over paint swatches with the headlight colour,
// upgrades and tuning sliders, and a button that forgets the customization.
engine::SceneObject* BuildModificationPanel(engine::SceneObject& canvas);

// "VELK_DemoScenes": the path of each selector entry is its scene's name.
std::shared_ptr<VELK_DemoScenes> DemoScenesAsset();

// Registers the demo scenes, the demo-scenes asset and "VELK_DemoVehicles" (the catalogue
// cars) with the current Runtime.
void RegisterDemoScenes();

}  // namespace content
