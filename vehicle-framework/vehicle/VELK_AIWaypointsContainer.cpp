/*
 * Rebuilds the waypoint list from the component's children at creation, dropping whatever it held
 * before; remapping goes through the stored references one by one.
 */
#include "vehicle-framework/vehicle/VELK_AIWaypointsContainer.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"

void VELK_AIWaypointsContainer::OnCreate() {
    waypoints.clear();
    for (VELK_Waypoint* waypoint : GetComponentsInChildren<VELK_Waypoint>(true))
        waypoints.emplace_back(waypoint);
}

void VELK_AIWaypointsContainer::RemapReferences(const engine::ReferenceMap& map) {
    for (engine::Ref<VELK_Waypoint>& waypoint : waypoints) map.Remap(waypoint);
}
