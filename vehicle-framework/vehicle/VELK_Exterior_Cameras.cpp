#include "vehicle-framework/vehicle/VELK_Exterior_Cameras.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/vehicle/VELK_HoodCamera.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_WheelCamera.h"

VELK_HoodCamera* VELK_Exterior_Cameras::HoodCamera() {
    if (!_hoodCamera) _hoodCamera = GetComponentInChildren<VELK_HoodCamera>(true);
    return _hoodCamera.Get();
}

VELK_WheelCamera* VELK_Exterior_Cameras::WheelCamera() {
    if (!_wheelCamera) _wheelCamera = GetComponentInChildren<VELK_WheelCamera>(true);
    return _wheelCamera.Get();
}

void VELK_Exterior_Cameras::RegisterPart(VELK_CarController& carController) {
    if (VELK_OtherAddons* holder = VELK_OtherAddons::HolderFor(*this, carController))
        holder->_exteriorCameras = this;
}

void VELK_Exterior_Cameras::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(_hoodCamera);
    map.Remap(_wheelCamera);
}
