#include "vehicle-framework/customization/VELK_CustomizationStation.h"

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "vehicle-framework/ui/VELK_UIManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_CustomizationStation::OnTriggerEnter(engine::Collider& other) {
    auto* vehicle = other.object().GetComponentInParent<VELK_CarController>(true);
    if (!vehicle || !vehicle->Customizer()) return;
    VELK_UIManager* ui = VELK_UIManager::Instance();
    if (!ui) {
        engine::LogError(*this, "VELK_UIManager couldn't be found in the scene.");
        return;
    }
    if (ui->customization) ui->customization->SetActive(true);
}
