#pragma once

#include "engine/math/Types.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Dropdown;
class Slider;

// What a platform's pointer (a mouse's left button, a touch) does to the UI, at screen points
// from the lower-left corner: a press goes first to an open drop-down list (a row picks its
// option, anywhere else closes it), then opens a drop-down it lands on, else reaches `UIEvents`
// and, on a slider, moves the value with the pointer until the release. The open list hangs below
// its drop-down, one row of the drop-down's height per option. Reset with every Runtime.
class PointerInput {
public:
    static void Reset();

    static void Press(Vector2 screenPoint);
    static void Move(Vector2 screenPoint);
    static void Release();

    // Where the pointer was last seen.
    static Vector2 Position();

    // The drop-down whose list is open; none when closed or gone.
    static Dropdown* OpenDropdown();
    // The row of option `index` of the open list, in screen pixels; empty when none is open.
    static RectTransform::Rect OptionRect(int index);
    // The option row of the open list under a screen point; -1 when none.
    static int OptionAt(Vector2 screenPoint);

    // The slider the pointer is dragging; none when not.
    static Slider* Sliding();
};

}  // namespace engine
