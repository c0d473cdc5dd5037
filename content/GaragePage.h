#pragma once

namespace engine {
class SceneObject;
}
class OpenPageButton;
class UIManager;
class UIPage;

namespace content {

// Builds the menu's garage page under the menu canvas (inactive until the garage button opens
// it: tabs for paint, rims, suspension and tuning, the buy button, the money, a back button that
// returns through the page history, and the drag area that turns the camera) and the garage's
// stand under the scene root; adds the page to the menu's pages after the main page and points
// the main page's garage button at it. The orbit rig turns the scene's main camera, or a camera
// of its own when the scene has none.
void BuildGaragePage(engine::SceneObject& menuCanvas, engine::SceneObject& sceneRoot,
                     UIManager& uiManager, UIPage& mainPage, OpenPageButton& garageButton);

}  // namespace content
