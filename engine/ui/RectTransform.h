#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

// The rectangle of a UI object inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle; `anchoredPosition` places the pivot relative to the anchors' reference
// point, and `sizeDelta` is the size beyond the anchors' span (the size itself for point
// anchors). The rotation lives on the object's Transform (z, degrees); hits ignore it.
class RectTransform : public Component {
public:
    struct Rect {
        Vector2 min{0.0f};
        Vector2 size{0.0f};

        Vector2 Max() const { return min + size; }
        Vector2 Center() const { return min + size * 0.5f; }
        // Edges included.
        bool Contains(Vector2 point) const;
    };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // In the pixels of the root canvas. A root canvas's object covers the canvas; an object
    // with no rectangle above it and no canvas is placed in an empty rectangle at the origin.
    Rect CanvasRect() const;
    // In screen pixels.
    Rect ScreenRect() const;
    // The pivot in screen pixels.
    Vector2 ScreenPosition() const;
    bool ContainsScreenPoint(Vector2 point) const { return ScreenRect().Contains(point); }
};

}  // namespace engine
