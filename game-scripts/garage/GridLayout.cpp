#include "game-scripts/garage/GridLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void GridLayout::Arrange() {
    const int perRow = columns > 0 ? columns : 1;
    int slot = 0;
    for (engine::Transform* child : transform().Children()) {
        auto* rect = child->object().GetComponent<engine::RectTransform>();
        if (!rect || !child->object().ActiveSelf() || child->object().IsBeingDestroyed()) continue;
        const int column = slot % perRow;
        const int row = slot / perRow;
        rect->anchorMin = rect->anchorMax = rect->pivot = engine::Vector2(0.0f, 1.0f);
        rect->sizeDelta = cellSize;
        rect->anchoredPosition =
            engine::Vector2(column * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y));
        ++slot;
    }
}
