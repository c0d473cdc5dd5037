/*
 * Moves the objects of the listed brake zones onto one layer at creation; if the layer lookup
 * fails they keep their own, and empty entries are skipped.
 */
#include "vehicle-framework/vehicle/VELK_AIBrakeZonesContainer.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

void VELK_AIBrakeZonesContainer::OnCreate() {
    const int layer = engine::Physics::NameToLayer("Ignore Raycast");
    if (layer < 0) return;
    for (const engine::Ref<VELK_AIBrakeZone>& zone : brakeZones) {
        if (zone) zone->object().SetLayer(layer);
    }
}

void VELK_AIBrakeZonesContainer::RemapReferences(const engine::ReferenceMap& map) {
    for (engine::Ref<VELK_AIBrakeZone>& zone : brakeZones) map.Remap(zone);
}
