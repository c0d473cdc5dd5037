#pragma once

#include "engine/math/Types.h"

namespace engine {

// The pointer as a UI event sees it, in screen pixels.
struct PointerEventData {
    Vector2 position{0.0f};
    // Since the previous pointer event.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    bool dragging = false;
};

}  // namespace engine
