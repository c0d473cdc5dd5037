#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

// Circles a target at a fixed pitch, for the vehicle-selection screen.
class VELK_CameraCarSelection : public VELK_GenericComponent {
public:
    engine::Ref<engine::Transform> target;
    float distance = 5.0f;
    float speed = 25.0f;
    // Pitch, degrees.
    float angle = 10.0f;
    float x = 0.0f;
    float y = 0.0f;

    void OnEnable() override;
    void OnAfterFrame() override;
};
