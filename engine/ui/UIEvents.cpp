#include "engine/ui/UIEvents.h"

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct State {
    bool down = false;
    bool onWidget = false;
    bool dragging = false;
    bool eligibleForClick = false;
    PointerEventData data;
    Ref<SceneObject> press;
    Ref<SceneObject> click;
    Ref<SceneObject> drag;
    float dragThreshold = 10.0f;
};

State& S() {
    static State state;
    return state;
}

template <class H>
bool Handles(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest object from `start` upwards with an enabled handler of the kind.
template <class H>
SceneObject* HandlerObject(SceneObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent())
        if (Handles<H>(t->object())) return &t->object();
    return nullptr;
}

template <class H, class F>
void Send(SceneObject* target, F&& call) {
    if (!target) return;
    // Snapshot: a handler may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->Components())
        if (dynamic_cast<H*>(c.get())) receivers.emplace_back(c.get());
    Runtime& rt = Runtime::Get();
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        H* handler = dynamic_cast<H*>(c);
        rt.CallHook(*c, [&] { call(*handler); });
    }
}

bool BlockedByGroup(const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->Parent())
        for (const CanvasGroup* g : t->object().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return true;
    return false;
}

bool HasCanvasAbove(const SceneObject& o) {
    for (const Transform* t = o.transform().Parent(); t; t = t->Parent())
        if (t->object().GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

void UIEvents::Reset() {
    S() = State{};
    // The platform's pointer goes with the UI's.
    PointerInput::Reset();
}

SceneObject* UIEvents::Raycast(Vector2 screenPoint) {
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (!HasCanvasAbove(c->object())) roots.push_back(c);
    return Raycast(screenPoint, roots);
}

SceneObject* UIEvents::Raycast(Vector2 screenPoint, const std::vector<Canvas*>& rootCanvases) {
    std::vector<Canvas*> roots;
    for (Canvas* c : rootCanvases)
        if (c->IsActiveAndEnabled()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Graphic*> drawn;
    for (Canvas* c : roots)
        for (Graphic* g : c->object().GetComponentsInChildren<Graphic>()) drawn.push_back(g);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Graphic* g = *it;
        if (!g->IsActiveAndEnabled() || !g->raycastTarget) continue;
        const auto* rect = g->GetComponent<RectTransform>();
        if (!rect || !rect->ContainsScreenPoint(screenPoint)) continue;
        if (BlockedByGroup(g->object())) continue;
        return &g->object();
    }
    return nullptr;
}

void UIEvents::PointerDown(Vector2 screenPoint) {
    Press(Raycast(screenPoint), screenPoint, false);
}

void UIEvents::PointerDown(SceneObject& widget) {
    const auto* rect = widget.GetComponent<RectTransform>();
    Press(&widget, rect ? rect->ScreenRect().Center() : S().data.position, true);
}

void UIEvents::PointerDown(SceneObject& widget, Vector2 screenPoint) {
    Press(&widget, screenPoint, true);
}

void UIEvents::PointerDown(Component& widget) {
    PointerDown(widget.object());
}

void UIEvents::Press(SceneObject* hit, Vector2 position, bool onWidget) {
    // One pointer: a new press first releases the last one.
    if (S().down) PointerUp();
    State& s = S();
    s.data.delta = Vector2(0.0f);  // a touch starts where it lands
    s.data.position = position;
    s.data.pressPosition = position;
    s.data.dragging = false;
    s.down = true;
    s.onWidget = onWidget;
    s.dragging = false;
    s.eligibleForClick = true;

    SceneObject* click = HandlerObject<IPointerClickHandler>(hit);
    SceneObject* downTarget = HandlerObject<IPointerDownHandler>(hit);
    s.press = downTarget ? downTarget : click;
    s.click = click;
    s.drag = HandlerObject<IBeginDragHandler>(hit);
    if (!s.drag) s.drag = HandlerObject<IDragHandler>(hit);
    const PointerEventData data = s.data;
    Send<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UIEvents::PointerMove(Vector2 screenPoint) {
    State& s = S();
    s.data.delta = screenPoint - s.data.position;
    s.data.position = screenPoint;
    if (!s.down) return;
    SceneObject* drag = s.drag.Get();
    if (!drag) return;
    if (!s.dragging) {
        const Vector2 moved = screenPoint - s.data.pressPosition;
        if (glm::dot(moved, moved) < s.dragThreshold * s.dragThreshold) return;
        s.dragging = true;
        s.data.dragging = true;
        s.eligibleForClick = false;
        const PointerEventData data = s.data;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    const PointerEventData data = S().data;
    Send<IDragHandler>(S().drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void UIEvents::PointerUp() {
    State& s = S();
    if (!s.down) return;
    s.down = false;
    const PointerEventData data = s.data;
    SceneObject* press = s.press.Get();
    SceneObject* click = s.click.Get();
    SceneObject* drag = s.drag.Get();
    const bool dragged = s.dragging;
    const bool clickOk =
        s.eligibleForClick && click &&
        (s.onWidget || HandlerObject<IPointerClickHandler>(Raycast(data.position)) == click);
    s.press.Reset();
    s.click.Reset();
    s.drag.Reset();
    s.dragging = false;
    s.data.dragging = false;

    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (clickOk)
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (dragged) Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

bool UIEvents::PointerIsDown() {
    return S().down;
}

SceneObject* UIEvents::PressedObject() {
    return S().down ? S().press.Get() : nullptr;
}

const PointerEventData& UIEvents::Pointer() {
    return S().data;
}

float UIEvents::DragThreshold() {
    return S().dragThreshold;
}

void UIEvents::SetDragThreshold(float pixels) {
    S().dragThreshold = pixels < 0.0f ? 0.0f : pixels;
}

}  // namespace engine
