#pragma once

#include <memory>
#include <string_view>

#include "content/Scenes.h"
#include "engine/core/Template.h"

class VELK_DemoScenes;

namespace engine {
class SceneObject;
}

namespace content {

// The framework's demo scenes (numbered in content/Scenes.h), each loaded by name from the
// settings panel's scene buttons through the demo launcher, which the menu scene makes.
void BuildDemoMenuScene();
void BuildDemoCityScene();
void BuildDemoCarSelectionScene();
void BuildDemoDamageScene();
void BuildDemoAPIScene();
void BuildDemoCustomizationScene();

// The customization screen on a canvas: tabs over paint swatches with the headlight colour,
// upgrades and tuning sliders, and a button that forgets the customization.
engine::SceneObject* BuildModificationPanel(engine::SceneObject& canvas);

// "VELK_DemoScenes": the path of each selector entry is its scene's name.
std::shared_ptr<VELK_DemoScenes> DemoScenesAsset();

// Registers the demo-scenes asset and "VELK_DemoVehicles" (the catalogue cars).
void RegisterDemoScenes();

}  // namespace content
