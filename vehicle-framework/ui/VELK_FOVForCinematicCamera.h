#pragma once

#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

class VELK_CinematicCamera;

// The field of view the cinematic camera above it hands to the player camera.
class VELK_FOVForCinematicCamera : public VELK_GenericComponent {
public:
    float FOV = 30.0f;
    engine::Ref<VELK_CinematicCamera> cinematicCamera;

    void OnCreate() override;
    void OnFrame() override;
};
