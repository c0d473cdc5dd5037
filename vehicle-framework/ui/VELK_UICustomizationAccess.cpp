#include "vehicle-framework/ui/VELK_UICustomizationAccess.h"

#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

VELK_Customizer* VELK_UICustomizationAccess::PlayerCustomizer() {
    VELK_SceneManager* sceneManager = VELK_SceneManager::Existing();
    VELK_CarController* vehicle = sceneManager ? sceneManager->activePlayerVehicle.Get() : nullptr;
    return vehicle ? vehicle->Customizer() : nullptr;
}
