#include "vehicle-framework/core/VELK_GenericComponent.h"

const std::shared_ptr<VELK_Settings>& VELK_GenericComponent::VELKSettings() {
    if (!_VELKSettings) _VELKSettings = VELK_Settings::Instance();
    return _VELKSettings;
}

const std::shared_ptr<VELK_GroundMaterials>& VELK_GenericComponent::VELKGroundMaterials() {
    if (!_VELKGroundMaterials) _VELKGroundMaterials = VELK_GroundMaterials::Instance();
    return _VELKGroundMaterials;
}
