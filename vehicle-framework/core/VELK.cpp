#include "vehicle-framework/core/VELK.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

VELK_CarController* VELK::SpawnObrel(const std::shared_ptr<engine::Template>& vehiclePrefab,
                                     const engine::Vector3& position,
                                     const engine::Quaternion& rotation,
                                     bool registerAsPlayerVehicle, bool isControllable,
                                     bool /*isEngineRunning*/) {
    if (!vehiclePrefab) return nullptr;
    engine::SceneObject* spawned = engine::Instantiate(*vehiclePrefab, position, rotation);
    if (!spawned) return nullptr;
    // An inactive template announces itself here, an active one already did while instantiated.
    spawned->SetActive(true);
    VELK_CarController* vehicle = spawned->GetComponent<VELK_CarController>();
    if (!vehicle) return nullptr;
    vehicle->canControl = isControllable;
    if (registerAsPlayerVehicle) VELK_SceneManager::Instance()->RegisterPlayer(vehicle);
    return vehicle;
}

void VELK::RegisterPlayerVehicle(VELK_CarController* vehicle) {
    if (!vehicle) return;
    VELK_SceneManager::Instance()->RegisterPlayer(vehicle);
}

void VELK::RegisterPlayerVehicle(VELK_CarController* vehicle, bool isControllable) {
    if (!vehicle) return;
    VELK_SceneManager::Instance()->RegisterPlayer(vehicle, isControllable);
}

void VELK::DeRegisterPlayerVehicle() {
    VELK_SceneManager::Instance()->DeRegisterPlayer();
}

void VELK::SetControl(VELK_CarController* vehicle, bool isControllable) {
    if (vehicle) vehicle->canControl = isControllable;
}

void VELK::SetExternalControl(VELK_CarController* vehicle, bool isExternal) {
    if (vehicle) vehicle->canControl = isExternal;
}

void VELK::SetAutomaticGear(VELK_CarController* vehicle, bool state) {
    SetAutomaticGear(vehicle, state ? VELK_Gearbox::TransmissionType::Automatic
                                    : VELK_Gearbox::TransmissionType::Manual);
}

void VELK::SetAutomaticGear(VELK_CarController* vehicle,
                            VELK_Gearbox::TransmissionType transmissionType) {
    if (!vehicle) return;
    if (VELK_Gearbox* gearbox = vehicle->Gearbox()) gearbox->transmissionType = transmissionType;
}

void VELK::SetMobileController(VELK_Settings::MobileController mobileController) {
    if (std::shared_ptr<VELK_Settings> settings = VELK_Settings::Instance())
        settings->mobileController = mobileController;
    engine::Log::Info("Mobile Controller has been changed to " +
                      std::string(VELK_Settings::MobileControllerName(mobileController)));
}

void VELK::SetBehavior(int behaviorIndex) {
    VELK_SceneManager::SetBehavior(behaviorIndex);
    engine::Log::Info("Behavior has been changed to " + std::to_string(behaviorIndex));
}

void VELK::Transport(const engine::Vector3& position, const engine::Quaternion& rotation) {
    VELK_SceneManager::Instance()->Transport(position, rotation);
}

void VELK::Transport(VELK_CarController* vehicle, const engine::Vector3& position,
                     const engine::Quaternion& rotation) {
    if (!vehicle) return;
    VELK_SceneManager::Instance()->Transport(vehicle, position, rotation);
}

void VELK::Transport(VELK_CarController* vehicle, const engine::Vector3& position,
                     const engine::Quaternion& rotation, bool resetVelocity) {
    if (!vehicle) return;
    VELK_SceneManager::Instance()->Transport(vehicle, position, rotation, resetVelocity);
}
