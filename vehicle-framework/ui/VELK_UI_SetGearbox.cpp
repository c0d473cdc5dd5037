#include "vehicle-framework/ui/VELK_UI_SetGearbox.h"

#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"

void VELK_UI_SetGearbox::DeclareMethods(engine::MethodTable& table) {
    table.Add("GetGearbox", &VELK_UI_SetGearbox::GetGearbox);
}

void VELK_UI_SetGearbox::OnCreate() {
    onVehicleChanged_ = VELK_Events::OnVehicleChangedToVehicle.Subscribe(
        [this](VELK_CarController* vehicle) { VELK_Events_OnVehicleChanged(vehicle); });
}

void VELK_UI_SetGearbox::OnDestroy() {
    onVehicleChanged_.Reset();
}

void VELK_UI_SetGearbox::OnEnable() {
    Fill();
}

void VELK_UI_SetGearbox::VELK_Events_OnVehicleChanged(VELK_CarController* vehicle) {
    currentCarController = vehicle;
    Fill();
}

void VELK_UI_SetGearbox::Fill() {
    currentCarController = VELK_SceneManager::Instance()->activePlayerVehicle;
    VELK_CarController* vehicle = currentCarController.Get();
    VELK_Gearbox* gearbox = vehicle ? vehicle->Gearbox() : nullptr;
    auto* dropdown = object().GetComponent<engine::Dropdown>();
    if (!gearbox || !dropdown) return;
    switch (gearbox->transmissionType) {
        case VELK_TransmissionType::Manual:
            dropdown->SetValueWithoutNotify(2);
            break;
        case VELK_TransmissionType::Automatic:
            dropdown->SetValueWithoutNotify(0);
            break;
        case VELK_TransmissionType::Automatic_DNRP:
            dropdown->SetValueWithoutNotify(1);
            break;
    }
}

void VELK_UI_SetGearbox::GetGearbox(int index) {
    currentCarController = VELK_SceneManager::Instance()->activePlayerVehicle;
    VELK_CarController* vehicle = currentCarController.Get();
    VELK_Gearbox* gearbox = vehicle ? vehicle->Gearbox() : nullptr;
    if (!gearbox) return;
    switch (index) {
        case 0:
            gearbox->transmissionType = VELK_TransmissionType::Automatic;
            break;
        case 1:
            gearbox->transmissionType = VELK_TransmissionType::Automatic_DNRP;
            break;
        case 2:
            gearbox->transmissionType = VELK_TransmissionType::Manual;
            break;
        default:
            break;
    }
}
