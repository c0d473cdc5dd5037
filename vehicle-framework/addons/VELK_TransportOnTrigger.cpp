#include "vehicle-framework/addons/VELK_TransportOnTrigger.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/physics/Collider.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/core/VELK_VehicleAccess.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_TransportOnTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger()) return;
    VELK_CarController* vehicle = VELK_VehicleAccess::ControllerInParents(other);
    if (!vehicle) return;
    const engine::Transform* target = transportToHere.Get();
    // Without a target the vehicle would land at the origin.
    if (!target) {
        engine::LogError(
            *this, fmt::format("{}: transportToHere is not set, the vehicle is not transported.",
                               ToString()));
        return;
    }
    const engine::Quaternion rotation =
        resetRotation ? target->Rotation() : vehicle->transform().Rotation();
    VELK::Transport(vehicle, target->Position(), rotation, resetVelocity);
}

void VELK_TransportOnTrigger::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(transportToHere);
}
