#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_Component.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"

// The axle holder, on a direct child of the vehicle; its list is the vehicle's axle list.
class VELK_Axles : public VELK_Component {
public:
    std::vector<engine::Ref<VELK_Axle>> _axles;

    // Destroyed axles leave the list; an empty list is filled with every axle under the holder,
    // inactive ones included, in hierarchy order. Axles placed elsewhere join by registering.
    std::vector<engine::Ref<VELK_Axle>>& Axles();
    void SetAxles(std::vector<engine::Ref<VELK_Axle>> axles);

    void RegisterPart(VELK_CarController& carController) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
