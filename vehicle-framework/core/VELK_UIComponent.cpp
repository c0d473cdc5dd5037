#include "vehicle-framework/core/VELK_UIComponent.h"

const std::shared_ptr<VELK_Settings>& VELK_UIComponent::VELKSettings() {
    if (!_VELKSettings) _VELKSettings = VELK_Settings::Instance();
    return _VELKSettings;
}
