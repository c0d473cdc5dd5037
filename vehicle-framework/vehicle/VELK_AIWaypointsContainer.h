#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"
#include "vehicle-framework/vehicle/VELK_Waypoint.h"

// An AI circuit: the waypoints below it, in hierarchy order, driven in that order and round
// again.
class VELK_AIWaypointsContainer : public VELK_GenericComponent {
public:
    std::vector<engine::Ref<VELK_Waypoint>> waypoints;

    void OnCreate() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
