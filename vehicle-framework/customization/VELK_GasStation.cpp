#include "vehicle-framework/customization/VELK_GasStation.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "vehicle-framework/addons/VELK_FuelTank.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

void VELK_GasStation::OnTriggerStay(engine::Collider& other) {
    auto* vehicle = other.object().GetComponentInParent<VELK_CarController>(true);
    if (!vehicle || !vehicle->Damage()) return;
    VELK_OtherAddons* addons = vehicle->OtherAddonsManager();
    if (VELK_FuelTank* tank = addons ? addons->FuelTank() : nullptr) tank->Refill(refillSpeed);
}
