#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

// Lays its direct children out in rows of equal cells from its top-left corner, so buttons built
// at run time need no positions of their own.
class GridLayout : public engine::Component {
public:
    engine::Vector2 cellSize{64.0f, 64.0f};
    engine::Vector2 spacing{12.0f, 12.0f};
    int columns = 4;

    void Arrange();

    void OnAfterFrame() override { Arrange(); }
};
