#include "vehicle-framework/core/VELK_UI_Joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/ReferenceMap.h"

// Canvases are screen-space, so the base's rectangle gives its screen point directly.
void VELK_UI_Joystick::OnStart() {
    if (backgroundSprite) joystickPosition = backgroundSprite->ScreenPosition();
}

void VELK_UI_Joystick::OnDrag(const engine::PointerEventData& data) {
    if (!backgroundSprite) return;
    const engine::Vector2 d = data.position - joystickPosition;
    // The pointer moves in screen pixels, the knob in its canvas's units.
    const float radius = backgroundSprite->ScreenRect().size.x * 0.5f;
    const float length = glm::length(d);
    if (radius > 0.0f && length <= radius)
        inputVector = d / radius;
    else if (length > 0.00001f)
        inputVector = d / length;
    else
        inputVector = engine::Vector2(0.0f);
    if (handleSprite)
        handleSprite->anchoredPosition =
            inputVector * (backgroundSprite->CanvasRect().size.x * 0.5f);
}

void VELK_UI_Joystick::OnPointerDown(const engine::PointerEventData&) {}

void VELK_UI_Joystick::OnPointerUp(const engine::PointerEventData&) {
    Recenter();
}

void VELK_UI_Joystick::OnEnable() {
    Recenter();
}

void VELK_UI_Joystick::OnDisable() {
    Recenter();
}

void VELK_UI_Joystick::Recenter() {
    inputVector = engine::Vector2(0.0f);
    if (handleSprite) handleSprite->anchoredPosition = engine::Vector2(0.0f);
}

void VELK_UI_Joystick::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(backgroundSprite);
    map.Remap(handleSprite);
    map.Remap(_refCam);
}
