#include "vehicle-framework/core/VELK_UI_SteeringWheelController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"

void VELK_UI_SteeringWheelController::OnCreate() {
    steeringWheelTexture = GetComponent<engine::Image>();
    engine::Image* image = steeringWheelTexture.Get();
    if (!image) {
        engine::LogError(
            *this, "The steering wheel " + name() + " has no Image on its object; it stays inert.");
        return;
    }
    steeringWheelRect = image->GetComponent<engine::RectTransform>();
    steeringWheelCanvasGroup = image->GetComponent<engine::CanvasGroup>();
    if (steeringWheelRect) steeringWheelCenter = steeringWheelRect->ScreenPosition();

    eventTrigger = image->GetComponent<engine::EventTrigger>();
    if (!eventTrigger) {
        engine::LogError(*this, "The steering wheel " + name() +
                                    " has no EventTrigger on its image; it stays inert.");
        return;
    }
    // The trigger may outlive this component on the object.
    engine::Ref<VELK_UI_SteeringWheelController> self = this;
    eventTrigger->Add(engine::EventTriggerType::PointerDown,
                      [self](const engine::PointerEventData& data) {
                          if (self) self->PressEvent(data);
                      });
    eventTrigger->Add(engine::EventTriggerType::Drag, [self](const engine::PointerEventData& data) {
        if (self) self->DragEvent(data);
    });
    eventTrigger->Add(engine::EventTriggerType::EndDrag,
                      [self](const engine::PointerEventData& data) {
                          if (self) self->ReleaseEvent(data);
                      });
}

void VELK_UI_SteeringWheelController::OnEnable() {
    steeringWheelPressed = false;
    input = 0.0f;
}

void VELK_UI_SteeringWheelController::OnDisable() {
    steeringWheelPressed = false;
    input = 0.0f;
}

void VELK_UI_SteeringWheelController::OnAfterFrame() {
    SteeringWheelControlling();
    input =
        steeringWheelMaximumsteerAngle == 0.0f
            ? 0.0f
            : engine::RoundHalfEven(steeringWheelAngle / steeringWheelMaximumsteerAngle * 100.0f) /
                  100.0f;
}

float VELK_UI_SteeringWheelController::TouchAngle(engine::Vector2 touch) const {
    const engine::Vector2 d = touch - steeringWheelCenter;
    return engine::Angle(engine::Vector3(0.0f, 1.0f, 0.0f), engine::Vector3(d.x, d.y, 0.0f));
}

void VELK_UI_SteeringWheelController::PressEvent(const engine::PointerEventData& data) {
    steeringWheelPressed = true;
    steeringWheelTouchPos = data.position;
    steeringWheelTempAngle = TouchAngle(data.position);
}

void VELK_UI_SteeringWheelController::DragEvent(const engine::PointerEventData& data) {
    steeringWheelTouchPos = data.position;
}

// Released at the end of a drag: a plain tap holds the wheel until the next drag ends.
void VELK_UI_SteeringWheelController::ReleaseEvent(const engine::PointerEventData&) {
    steeringWheelPressed = false;
}

void VELK_UI_SteeringWheelController::SteeringWheelControlling() {
    engine::SceneObject* imageObject =
        steeringWheelTexture ? &steeringWheelTexture->object() : nullptr;
    if (!steeringWheelCanvasGroup || !steeringWheelRect) {
        if (imageObject && imageObject->ActiveSelf()) imageObject->SetActive(false);
        return;
    }
    if (imageObject && !imageObject->ActiveSelf()) imageObject->SetActive(true);

    if (steeringWheelPressed) {
        steeringWheelNewAngle = TouchAngle(steeringWheelTouchPos);
        if (glm::length(steeringWheelTouchPos - steeringWheelCenter) >
            steeringWheelCenterDeadZoneRadius) {
            const float delta = steeringWheelNewAngle - steeringWheelTempAngle;
            // The angle from up is unsigned, so left of the centre a growing one turns it back.
            if (steeringWheelTouchPos.x > steeringWheelCenter.x)
                steeringWheelAngle += delta;
            else
                steeringWheelAngle -= delta;
        }
        const float lock = std::fabs(steeringWheelMaximumsteerAngle);
        steeringWheelAngle = std::clamp(steeringWheelAngle, -lock, lock);
        steeringWheelTempAngle = steeringWheelNewAngle;
    } else {
        if (engine::Approximately(steeringWheelAngle, 0.0f)) {
            // Straight already.
        } else if (std::fabs(steeringWheelResetPosSpeed) > std::fabs(steeringWheelAngle)) {
            steeringWheelAngle = 0.0f;
            return;
        } else {
            steeringWheelAngle = engine::MoveTowards(
                steeringWheelAngle, 0.0f,
                std::fabs(steeringWheelResetPosSpeed) * engine::Time::DeltaTime() * 100.0f);
        }
    }
    steeringWheelRect->transform().SetRotation(
        engine::Euler(engine::Vector3(0.0f, 0.0f, -steeringWheelAngle)));
}

void VELK_UI_SteeringWheelController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(steeringWheelTexture);
    map.Remap(steeringWheelRect);
    map.Remap(steeringWheelCanvasGroup);
    map.Remap(eventTrigger);
}
