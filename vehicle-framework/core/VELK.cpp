#include "vehicle-framework/core/VELK.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "vehicle-framework/core/VELK_FiniteGuard.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_VehicleAccess.h"

VELK_CarController* VELK::SpawnObrel(const std::shared_ptr<engine::Template>& vehiclePrefab,
                                     const engine::Vector3& position,
                                     const engine::Quaternion& rotation,
                                     bool registerAsPlayerVehicle, bool isControllable,
                                     bool isEngineRunning) {
    if (!vehiclePrefab) return nullptr;
    engine::SceneObject* spawned =
        engine::Instantiate(*vehiclePrefab, VELK_FiniteGuard::Position(position, "SpawnObrel"),
                            VELK_FiniteGuard::Rotation(rotation, "SpawnObrel"));
    if (!spawned) return nullptr;
    // An inactive template announces itself here, an active one already did while instantiated.
    spawned->SetActive(true);
    VELK_CarController* vehicle = VELK_VehicleAccess::ControllerOn(*spawned);
    if (!vehicle) return nullptr;
    VELK_VehicleAccess::SetCanControl(*vehicle, isControllable);
    if (registerAsPlayerVehicle) VELK_SceneManager::Instance()->RegisterPlayer(vehicle);
    // Always applied: false stops an engine the template had running.
    VELK_VehicleAccess::SetEngine(*vehicle, isEngineRunning);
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

void VELK::RegisterPlayerVehicle(VELK_CarController* vehicle, bool isControllable,
                                 bool engineState) {
    if (!vehicle) return;
    VELK_SceneManager::Instance()->RegisterPlayer(vehicle, isControllable, engineState);
}

void VELK::DeRegisterPlayerVehicle() {
    VELK_SceneManager::Instance()->DeRegisterPlayer();
}

void VELK::SetControl(VELK_CarController* vehicle, bool isControllable) {
    if (vehicle) VELK_VehicleAccess::SetCanControl(*vehicle, isControllable);
}

void VELK::SetExternalControl(VELK_CarController* vehicle, bool isExternal) {
    if (vehicle) VELK_VehicleAccess::SetCanControl(*vehicle, isExternal);
}

void VELK::SetEngine(VELK_CarController* vehicle, bool engineState) {
    if (vehicle) VELK_VehicleAccess::SetEngine(*vehicle, engineState);
}

void VELK::SetAutomaticGear(VELK_CarController* vehicle, bool state) {
    SetAutomaticGear(vehicle,
                     state ? VELK_TransmissionType::Automatic : VELK_TransmissionType::Manual);
}

void VELK::SetAutomaticGear(VELK_CarController* vehicle, VELK_TransmissionType transmissionType) {
    if (vehicle) VELK_VehicleAccess::SetTransmission(*vehicle, transmissionType);
}

void VELK::SetMobileController(VELK_Settings::MobileController mobileController) {
    if (std::shared_ptr<VELK_Settings> settings = VELK_Settings::Instance())
        settings->mobileController = mobileController;
    engine::Log::Info(fmt::format("Mobile Controller has been changed to {}",
                                  VELK_Settings::MobileControllerName(mobileController)));
}

void VELK::SetBehavior(int behaviorIndex) {
    VELK_SceneManager::SetBehavior(behaviorIndex);
    engine::Log::Info(fmt::format("Behavior has been changed to {}", behaviorIndex));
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

void VELK::ChangeCamera() {
    VELK_SceneManager::Instance()->ChangeCamera();
}

void VELK::StartStopRecord(VELK_CarController* vehicle) {
    if (vehicle) VELK_VehicleAccess::Record(*vehicle);
}

void VELK::StartStopReplay(VELK_CarController* vehicle) {
    if (vehicle) VELK_VehicleAccess::Replay(*vehicle);
}

void VELK::StartStopReplay(VELK_CarController* vehicle,
                           std::shared_ptr<VELK_RecordedClip> recordedClip) {
    if (vehicle) VELK_VehicleAccess::Replay(*vehicle, std::move(recordedClip));
}

void VELK::StopRecordReplay(VELK_CarController* vehicle) {
    if (vehicle) VELK_VehicleAccess::StopRecordReplay(*vehicle);
}

void VELK::CleanSkidmarks() {
    VELK_VehicleAccess::CleanSkidmarks();
}

void VELK::CleanSkidmarks(int index) {
    VELK_VehicleAccess::CleanSkidmarks(index);
}

void VELK::Repair(VELK_CarController* carController) {
    if (carController) VELK_VehicleAccess::Repair(*carController);
}

void VELK::Repair() {
    const VELK_SceneManager* sceneManager = VELK_SceneManager::Instance();
    if (VELK_CarController* player = sceneManager->activePlayerVehicle.Get())
        VELK_VehicleAccess::Repair(*player);
}
