#pragma once

#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_HoodCamera;
class VELK_WheelCamera;

// The add-on that knows a vehicle's camera mounts.
class VELK_Exterior_Cameras : public VELK_Component {
public:
    engine::Ref<VELK_HoodCamera> _hoodCamera;
    engine::Ref<VELK_WheelCamera> _wheelCamera;

    // The first mount among the add-on's descendants, inactive ones included; cached.
    VELK_HoodCamera* HoodCamera();
    VELK_WheelCamera* WheelCamera();

    void RegisterPart(VELK_CarController& carController) override;

    void RemapReferences(const engine::ReferenceMap& map) override;
};
