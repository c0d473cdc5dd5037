#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// An on-screen steering wheel turned by dragging around its centre. It is held from the press
// until a drag ends, springs back to straight when let go, and gives its angle over the lock
// in steps of 0.01. Without its image or its event trigger it logs an error and stays inert.
class VELK_UI_SteeringWheelController : public VELK_UIComponent {
public:
    engine::Ref<engine::Image> steeringWheelTexture;
    float input = 0.0f;
    // Degrees, positive clockwise.
    float steeringWheelAngle = 0.0f;
    float steeringWheelMaximumsteerAngle = 270.0f;
    // Degrees per hundredth of a second on the way back to straight.
    float steeringWheelResetPosSpeed = 20.0f;
    // Screen pixels: touches this near the centre do not turn the wheel.
    float steeringWheelCenterDeadZoneRadius = 5.0f;
    engine::Ref<engine::RectTransform> steeringWheelRect;
    engine::Ref<engine::CanvasGroup> steeringWheelCanvasGroup;
    float steeringWheelTempAngle = 0.0f;
    float steeringWheelNewAngle = 0.0f;
    bool steeringWheelPressed = false;
    engine::Vector2 steeringWheelCenter{0.0f};
    engine::Vector2 steeringWheelTouchPos{0.0f};
    engine::Ref<engine::EventTrigger> eventTrigger;

    bool IsPressed() const { return steeringWheelPressed; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void PressEvent(const engine::PointerEventData& data);
    void DragEvent(const engine::PointerEventData& data);
    void ReleaseEvent(const engine::PointerEventData& data);
    void SteeringWheelControlling();
    // Unsigned angle in degrees between the screen's up and the touch seen from the centre.
    float TouchAngle(engine::Vector2 touch) const;
};
