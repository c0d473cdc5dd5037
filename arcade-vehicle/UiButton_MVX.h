#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Tevrin {

// An on-screen button that only tells whether a pointer holds it.
class UiButton_MVX : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    bool isPressed = false;

    void OnPointerDown(const engine::PointerEventData&) override { isPressed = true; }
    void OnPointerUp(const engine::PointerEventData&) override { isPressed = false; }
};

}  // namespace Tevrin
