#include "vehicle-framework/customization/VELK_CustomizationDemo.h"

#include "engine/core/MethodTable.h"
#include "engine/core/Runtime.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/ui/VELK_ShowroomCamera.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_CustomizationDemo::DeclareMethods(engine::MethodTable& table) {
    table.Add("DisableCustomization", &VELK_CustomizationDemo::DisableCustomization);
}

VELK_CustomizationDemo* VELK_CustomizationDemo::Instance() {
    if (!instance) {
        std::vector<VELK_CustomizationDemo*> found =
            engine::FindObjectsOfType<VELK_CustomizationDemo>(true);
        if (!found.empty()) instance = found.front();
    }
    return instance.Get();
}

void VELK_CustomizationDemo::EnableCustomization(VELK_CarController* carController) {
    vehicle = carController;
    if (ObrelCamera) ObrelCamera->object().SetActive(false);
    if (showroomCamera) showroomCamera->object().SetActive(true);
    if (modificationCanvas) modificationCanvas->SetActive(true);
    if (location && carController)
        VELK::Transport(carController, location->Position(), location->Rotation());
    VELK::SetControl(carController, false);
}

void VELK_CustomizationDemo::DisableCustomization() {
    if (ObrelCamera) ObrelCamera->object().SetActive(true);
    if (showroomCamera) showroomCamera->object().SetActive(false);
    if (modificationCanvas) modificationCanvas->SetActive(false);
    if (vehicle) VELK::SetControl(vehicle.Get(), true);
    vehicle = nullptr;
}
