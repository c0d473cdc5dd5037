#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"
#include "vehicle-framework/vehicle/VELK_AIBrakeZone.h"

// The scene's brake zones; their objects go on the "Ignore Raycast" layer, apart from what
// scripts cast rays at.
class VELK_AIBrakeZonesContainer : public VELK_GenericComponent {
public:
    std::vector<engine::Ref<VELK_AIBrakeZone>> brakeZones;

    void OnCreate() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
