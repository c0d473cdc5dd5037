#include "game-scripts/OpenPageButton.h"

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game-scripts/UIManager.h"

void OpenPageButton::OnStart() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::LogError(*this, "No Button component found on OpenPageButton.");
        return;
    }
    clicked_ = button->clicked.Subscribe([this] { OnClick(); });
}

void OpenPageButton::OnClick() {
    if (!pageToOpen) {
        engine::LogError(*this, "No page assigned to OpenPageButton.");
        return;
    }
    UIManager::Instance()->ShowPage(pageToOpen.Get());
}
