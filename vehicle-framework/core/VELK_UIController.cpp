#include "vehicle-framework/core/VELK_UIController.h"

#include <algorithm>

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void VELK_UIController::OnPointerDown(const engine::PointerEventData&) {
    isPressing = true;
}

void VELK_UIController::OnPointerUp(const engine::PointerEventData&) {
    isPressing = false;
}

void VELK_UIController::OnCreate() {
    button = GetComponent<engine::Button>();
}

void VELK_UIController::OnEnable() {
    input = 0.0f;
    isPressing = false;
}

void VELK_UIController::OnDisable() {
    input = 0.0f;
    isPressing = false;
}

void VELK_UIController::OnFrame() {
    if (button && !button->IsInteractable()) {
        isPressing = false;
        input = 0.0f;
        return;
    }
    const float dt = engine::Time::DeltaTime();
    input += isPressing ? dt * sensitivity : -dt * gravity;
    input = std::clamp(input, 0.0f, 1.0f);
}

void VELK_UIController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(button);
}
