#include "game-scripts/UIPage.h"

#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"

void UIPage::DeclareMethods(engine::MethodTable& table) {
    table.Add("Show", &UIPage::Show);
    table.Add("Hide", &UIPage::Hide);
}

void UIPage::Show() {
    object().SetActive(true);
}

void UIPage::Hide() {
    object().SetActive(false);
}
