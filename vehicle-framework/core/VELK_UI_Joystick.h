#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// An on-screen stick: dragging the knob away from the base's centre gives a direction whose
// length reaches 1 at the base's edge and never goes beyond it.
class VELK_UI_Joystick : public VELK_UIComponent,
                         public engine::IDragHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> backgroundSprite;
    engine::Ref<engine::RectTransform> handleSprite;
    engine::Vector2 inputVector{0.0f};
    // The base's centre on the screen, taken when the stick starts.
    engine::Vector2 joystickPosition{0.0f};
    // The camera of a canvas drawn through one. Canvases are screen-space, so the base's own
    // rectangle gives its screen point and this is not needed for it.
    engine::Ref<engine::Camera> _refCam;

    float inputHorizontal() const { return inputVector.x; }
    float inputVertical() const { return inputVector.y; }

    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void Recenter();
};
