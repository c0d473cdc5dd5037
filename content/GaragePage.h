#pragma once

namespace engine {
class SceneObject;
}

namespace content {

// The garage of the menu scene: its page under the menu canvas (tabs for paint, rims, suspension
// and tuning, the buy button, the money and the drag area that turns the camera), built inactive
// for the menu to show; and in the scene, the stand with its VehicleManager and the orbit camera.
void BuildGaragePage(engine::SceneObject& menuCanvas, engine::SceneObject& sceneRoot);

}  // namespace content
