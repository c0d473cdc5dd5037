/*
 * Reports to a vehicle's AI driver that it is inside a braking area, and that it has left. Both
 * trigger callbacks climb from the touching collider to the vehicle, its add-ons and the AI there;
 * a missing link ends the call without effect.
 */
#include "vehicle-framework/vehicle/VELK_AIBrakeZone.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/vehicle/VELK_AI.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

void VELK_AIBrakeZone::OnCreate() {
    trigger = GetComponent<engine::BoxCollider>();
}

VELK_AI* VELK_AIBrakeZone::DriverOf(engine::Collider& collider) {
    auto* vehicle = collider.GetComponentInParent<VELK_CarController>(true);
    VELK_OtherAddons* addons = vehicle ? vehicle->OtherAddonsManager() : nullptr;
    return addons ? addons->AI() : nullptr;
}

void VELK_AIBrakeZone::OnTriggerStay(engine::Collider& other) {
    if (!enabled() || !trigger) return;
    VELK_AI* ai = DriverOf(other);
    // Tests the root's position, not the touching collider, so a vehicle with just its nose in the
    // box isn't reported yet.
    if (ai && trigger->bounds().Contains(ai->CarController()->transform().Root().Position()))
        ai->EnteredBrakeZone(this);
}

void VELK_AIBrakeZone::OnTriggerExit(engine::Collider& other) {
    if (VELK_AI* ai = DriverOf(other)) ai->ExitedBrakeZone();
}

void VELK_AIBrakeZone::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(trigger);
}
