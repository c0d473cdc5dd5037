#include "vehicle-framework/ui/VELK_FOVForCinematicCamera.h"

#include "engine/core/SceneObject.h"
#include "vehicle-framework/vehicle/VELK_CinematicCamera.h"

void VELK_FOVForCinematicCamera::OnCreate() {
    cinematicCamera = object().GetComponentInParent<VELK_CinematicCamera>(true);
}

void VELK_FOVForCinematicCamera::OnFrame() {
    if (cinematicCamera) cinematicCamera->targetFOV = FOV;
}
