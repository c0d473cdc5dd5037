#include "vehicle-framework/customization/VELK_Teleporter.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_Teleporter::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger() || !spawnPoint) return;
    auto* vehicle = other.object().GetComponentInParent<VELK_CarController>(true);
    if (!vehicle) return;
    VELK::Transport(vehicle, spawnPoint->Position(), spawnPoint->Rotation());
}
