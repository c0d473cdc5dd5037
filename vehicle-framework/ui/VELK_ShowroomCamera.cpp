#include "vehicle-framework/ui/VELK_ShowroomCamera.h"

#include <algorithm>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/core/VELK_InputManager.h"

void VELK_ShowroomCamera::DeclareMethods(engine::MethodTable& table) {
    table.Add("SetDrag", &VELK_ShowroomCamera::SetDrag);
    table.Add("ToggleAutoRotation", &VELK_ShowroomCamera::ToggleAutoRotation);
}

float VELK_ShowroomCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void VELK_ShowroomCamera::OnDrag(const engine::PointerEventData& pointerData) {
    orbitX += pointerData.delta.x * dragSpeed * 0.02f;
    orbitY -= pointerData.delta.y * dragSpeed * 0.02f;
}

// The showroom is driven by the UI, yet scenes that carry it expect an input manager.
void VELK_ShowroomCamera::OnFrame() {
    VELK_InputManager::Instance();
}

void VELK_ShowroomCamera::OnAfterFrame() {
    if (!target) {
        engine::LogWarning(*this, "Camera target not found!");
        SetEnabled(false);
        return;
    }
    if (orbitingNow) orbitX += engine::Time::DeltaTime() * orbitSpeed;
    orbitY = ClampAngle(orbitY, minY, maxY);
    const engine::Quaternion rotation = engine::Euler({orbitY, orbitX, 0.0f});
    const engine::Vector3 position =
        rotation * engine::Vector3(0.0f, 0.0f, -distance) + target->Position();
    engine::Transform& t = transform();
    if (smooth) {
        const float blend = engine::Time::UnscaledDeltaTime() * 10.0f;
        t.SetPositionAndRotation(engine::Lerp(t.Position(), position, std::min(blend, 1.0f)),
                                 engine::Slerp(t.Rotation(), rotation, blend));
    } else {
        t.SetPositionAndRotation(position, rotation);
    }
}
