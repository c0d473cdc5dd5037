#include "vehicle-framework/customization/VELK_SpikeStrip.h"

#include "engine/core/SceneObject.h"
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
    (void)over;
}
