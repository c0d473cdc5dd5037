#include "game-scripts/MapSelectButton.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

void MapSelectButton::OnStart() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    clicked_ = button->clicked.Subscribe([] { engine::Runtime::Get().LoadScene(1); });
}
