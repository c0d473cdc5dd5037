#pragma once

#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Component;
class SceneObject;

// The one pointer of the UI, driven by tests and the headless runner (and later by a real
// mouse or touch screen). A press finds its targets from the object it lands on upwards: the
// pointer-down target, the click target and the drag target. Moving the pointer while pressed
// starts a drag once it is `DragThreshold()` pixels from where it was pressed (begin-drag, then
// drag on every move); releasing sends pointer-up to the object that got the pointer-down,
// wherever the pointer is, then a click when no drag began and the pointer is still over the
// click target, then end-drag. Handlers run the engine way: a throwing one is logged and
// disabled.
class UIEvents {
public:
    static void Reset();

    // At a screen point: the topmost raycast-target graphic there is the object pressed.
    static void PointerDown(Vector2 screenPoint);
    // On a widget directly, at the centre of its rectangle or at a given point.
    static void PointerDown(SceneObject& widget);
    static void PointerDown(SceneObject& widget, Vector2 screenPoint);
    static void PointerDown(Component& widget);
    static void PointerMove(Vector2 screenPoint);
    static void PointerUp();

    static bool PointerIsDown();
    // The object that got the pointer-down; none when released or gone.
    static SceneObject* PressedObject();
    static const PointerEventData& Pointer();

    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // The object of the topmost enabled raycast-target graphic whose rectangle holds the point,
    // on an active canvas, not under a canvas group that lets hits through; none when there is
    // none. Canvases by sorting order, then the hierarchy's drawing order (later on top).
    static SceneObject* Raycast(Vector2 screenPoint);
    // The same among the given root canvases (a caller that already knows them).
    static SceneObject* Raycast(Vector2 screenPoint, const std::vector<Canvas*>& rootCanvases);

private:
    static void Press(SceneObject* hit, Vector2 position, bool onWidget);
};

}  // namespace engine
