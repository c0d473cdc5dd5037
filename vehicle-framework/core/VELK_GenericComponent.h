#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_Settings.h"

// Base of the framework's scene-level scripts: cached access to the settings assets.
class VELK_GenericComponent : public engine::Component {
public:
    std::shared_ptr<VELK_Settings> _VELKSettings;
    std::shared_ptr<VELK_GroundMaterials> _VELKGroundMaterials;

    const std::shared_ptr<VELK_Settings>& VELKSettings();
    const std::shared_ptr<VELK_GroundMaterials>& VELKGroundMaterials();
};
