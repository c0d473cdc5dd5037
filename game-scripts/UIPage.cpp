#include "game-scripts/UIPage.h"

#include "engine/core/SceneObject.h"

void UIPage::Show() {
    object().SetActive(true);
}

void UIPage::Hide() {
    object().SetActive(false);
}
