#include "vehicle-framework/customization/VELK_SpikeStrip.h"

#include "engine/core/SceneObject.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

void VELK_SpikeStrip::OnCreate() {
    col = object().GetComponent<engine::BoxCollider>();
    if (col) col->SetIsTrigger(true);
}

void VELK_SpikeStrip::OnTriggerStay(engine::Collider& other) {
    if (!enabled() || !col) return;
    auto* vehicle = other.object().GetComponentInParent<VELK_CarController>(true);
    if (!vehicle) return;
    const engine::Bounds bounds = col->bounds();
    bool over = false;
    for (const engine::Ref<VELK_WheelCollider>& wheel : vehicle->AllWheelColliders()) {
        if (!wheel || !bounds.Contains(wheel->transform().Position())) continue;
        wheel->Deflate();
        over = true;
    }
    // Asks the damage part to show its dented copies again, every step a wheel is over it.
    if (VELK_Damage* damage = over ? vehicle->Damage() : nullptr) {
        damage->deformingNow = true;
        damage->deformed = false;
        damage->repairNow = false;
        damage->repaired = false;
    }
}
