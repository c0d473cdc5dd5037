#include "vehicle-framework/customization/VELK_RepairStation.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_RepairStation::OnTriggerEnter(engine::Collider& other) {
    auto* vehicle = other.object().GetComponentInParent<VELK_CarController>(true);
    if (VELK_Damage* damage = vehicle ? vehicle->Damage() : nullptr) damage->repairNow = true;
}
