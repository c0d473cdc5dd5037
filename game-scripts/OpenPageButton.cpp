#include "game-scripts/OpenPageButton.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game-scripts/UIManager.h"

void OpenPageButton::OnStart() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("No Button component found on OpenPageButton.");
        return;
    }
    clicked_ = button->clicked.Subscribe([this] { OnClick(); });
}

void OpenPageButton::OnClick() {
    if (!pageToOpen) {
        engine::Log::Error("No page assigned to OpenPageButton.");
        return;
    }
    UIManager::Instance()->ShowPage(pageToOpen.Get());
}
