#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

// Orbits a target for the vehicle-selection and customization screens: turns slowly on its own
// and follows drags, its pitch held between minY and maxY. It eases in unscaled time, so it
// still settles while the game is paused.
class VELK_ShowroomCamera : public VELK_GenericComponent {
public:
    engine::Ref<engine::Transform> target;
    float distance = 8.0f;
    bool orbitingNow = true;
    // Degrees per second.
    float orbitSpeed = 5.0f;
    bool smooth = true;
    float minY = 5.0f;
    float maxY = 35.0f;
    bool draggingNow = false;
    float dragSpeed = 10.0f;
    float orbitX = 0.0f;
    float orbitY = 0.0f;

    void OnDrag(const engine::PointerEventData& pointerData);
    void SetDrag(bool state) { draggingNow = state; }
    void ToggleAutoRotation(bool state) { orbitingNow = state; }
    static float ClampAngle(float angle, float min, float max);

    static void DeclareMethods(engine::MethodTable& table);
    void OnFrame() override;
    void OnAfterFrame() override;
};
