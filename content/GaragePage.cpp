#include "content/GaragePage.h"

#include "content/UIBuild.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game-scripts/OpenPageButton.h"
#include "game-scripts/UIManager.h"
#include "game-scripts/UIPage.h"

namespace content {

void BuildGaragePage(engine::SceneObject& menuCanvas, engine::SceneObject& sceneRoot,
                     UIManager& uiManager, UIPage& mainPage, OpenPageButton& garageButton) {
    (void)sceneRoot;
    (void)mainPage;
    engine::SceneObject* page = MakePanel(menuCanvas, "GaragePage", false);
    auto* garage = page->AddComponent<UIPage>();
    MakeButton(*page, "BackButton", "BACK", engine::Vector2(0.0f, 1.0f),
               engine::Vector2(220.0f, -70.0f), engine::Vector2(300.0f, 90.0f))
        ->onClick.Add(&uiManager, "ShowPreviousPage");
    page->SetActive(false);
    uiManager.pages.emplace_back(garage);
    garageButton.pageToOpen = garage;
}

}  // namespace content
