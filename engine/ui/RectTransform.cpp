#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

const RectTransform* ParentRect(const Transform& t) {
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        if (const auto* r = p->object().GetComponent<RectTransform>()) return r;
    return nullptr;
}

const Canvas* RootCanvas(const Transform& t) {
    const Canvas* root = nullptr;
    for (const Transform* p = &t; p; p = p->Parent())
        if (const auto* c = p->object().GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace

bool RectTransform::Rect::Contains(Vector2 point) const {
    const Vector2 max = Max();
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
}

RectTransform::Rect RectTransform::CanvasRect() const {
    const RectTransform* parent = ParentRect(transform());
    if (!parent) {
        if (const auto* canvas = object().GetComponent<Canvas>())
            return Rect{{0.0f, 0.0f}, canvas->size};
    }
    const Rect outer = parent ? parent->CanvasRect() : Rect{};
    const Vector2 aMin = outer.min + outer.size * anchorMin;
    const Vector2 aMax = outer.min + outer.size * anchorMax;
    const Vector2 size = (aMax - aMin) + sizeDelta;
    const Vector2 reference = aMin + (aMax - aMin) * pivot;
    const Vector2 pivotAt = reference + anchoredPosition;
    return Rect{pivotAt - size * pivot, size};
}

RectTransform::Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = RootCanvas(transform());
    const float scale = canvas ? canvas->scaleFactor : 1.0f;
    const Rect r = CanvasRect();
    return Rect{r.min * scale, r.size * scale};
}

Vector2 RectTransform::ScreenPosition() const {
    const Rect r = ScreenRect();
    return r.min + r.size * pivot;
}

}  // namespace engine
