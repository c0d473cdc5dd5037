#pragma once

namespace engine {
class SceneObject;
}
class OpenPageButton;
class UIManager;
class UIPage;

namespace content {

// Builds the menu's garage page under the menu canvas (inactive until the garage button opens
// it) and the garage's stand under the scene root, adds the page to the menu's pages after the
// main page, points the main page's garage button at it, and gives it a back button that returns
// through the page history.
void BuildGaragePage(engine::SceneObject& menuCanvas, engine::SceneObject& sceneRoot,
                     UIManager& uiManager, UIPage& mainPage, OpenPageButton& garageButton);

}  // namespace content
