#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "vehicle-framework/core/VELK_Settings.h"

// Base of the framework's UI scripts: cached access to the settings asset.
class VELK_UIComponent : public engine::Component {
public:
    std::shared_ptr<VELK_Settings> _VELKSettings;

    const std::shared_ptr<VELK_Settings>& VELKSettings();
};
