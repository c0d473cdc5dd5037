#include "vehicle-framework/customization/VELK_CarSelectionExample.h"

#include <algorithm>

#include "engine/core/MethodTable.h"
#include "engine/core/Runtime.h"
#include "engine/store/Preferences.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/customization/VELK_DemoVehicles.h"
#include "vehicle-framework/ui/VELK_CameraCarSelection.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {
constexpr const char* kSelectedKey = "SelectedVELKVehicle";
}

void VELK_CarSelectionExample::DeclareMethods(engine::MethodTable& table) {
    table.Add("NextVehicle", &VELK_CarSelectionExample::NextVehicle);
    table.Add("PreviousVehicle", &VELK_CarSelectionExample::PreviousVehicle);
    table.Add("SelectVehicle", &VELK_CarSelectionExample::SelectVehicle);
    table.Add("DeSelectVehicle", &VELK_CarSelectionExample::DeSelectVehicle);
    table.Add("OpenScene", &VELK_CarSelectionExample::OpenScene);
}

void VELK_CarSelectionExample::OnStart() {
    if (!ObrelCamera) ObrelCamera = VELK_SceneManager::Instance()->activePlayerCamera;
    // A stored index is outside input: it is kept within the list where it is used.
    selectedIndex = engine::Preferences::GetInt(kSelectedKey, 0);
    CreateVehicles();
}

void VELK_CarSelectionExample::CreateVehicles() {
    std::shared_ptr<VELK_DemoVehicles> demo = VELK_DemoVehicles::Instance();
    const engine::Vector3 position =
        spawnPosition ? spawnPosition->Position() : transform().Position();
    const engine::Quaternion rotation =
        spawnPosition ? spawnPosition->Rotation() : transform().Rotation();
    if (demo) {
        for (const std::shared_ptr<engine::Template>& prefab : demo->vehicles) {
            VELK_CarController* vehicle =
                VELK::SpawnObrel(prefab, position, rotation, false, false, false);
            if (!vehicle) continue;
            vehicle->object().SetActive(false);
            spawnedVehicles.emplace_back(vehicle);
        }
    }
    SpawnVehicle();
    SetSelectionCamera(true);
}

VELK_CarController* VELK_CarSelectionExample::Selected() {
    std::erase_if(spawnedVehicles, [](const auto& v) { return !v; });
    if (spawnedVehicles.empty()) return nullptr;
    selectedIndex = std::clamp(selectedIndex, 0, static_cast<int>(spawnedVehicles.size()) - 1);
    return spawnedVehicles[static_cast<std::size_t>(selectedIndex)].Get();
}

void VELK_CarSelectionExample::SpawnVehicle() {
    VELK_CarController* selected = Selected();
    if (!selected) return;
    for (engine::Ref<VELK_CarController>& vehicle : spawnedVehicles)
        vehicle->object().SetActive(false);
    selected->object().SetActive(true);
}

void VELK_CarSelectionExample::NextVehicle() {
    if (!Selected()) return;
    const int count = static_cast<int>(spawnedVehicles.size());
    selectedIndex = selectedIndex + 1 >= count ? 0 : selectedIndex + 1;
    SpawnVehicle();
}

void VELK_CarSelectionExample::PreviousVehicle() {
    if (!Selected()) return;
    const int count = static_cast<int>(spawnedVehicles.size());
    selectedIndex = selectedIndex - 1 < 0 ? count - 1 : selectedIndex - 1;
    SpawnVehicle();
}

void VELK_CarSelectionExample::SetSelectionCamera(bool enabled) {
    if (!ObrelCamera) return;
    if (auto* circling = ObrelCamera->object().GetComponent<VELK_CameraCarSelection>())
        circling->SetEnabled(enabled);
}

void VELK_CarSelectionExample::SelectVehicle() {
    VELK_CarController* selected = Selected();
    if (!selected) return;
    if (VELK_Camera* camera = VELK_SceneManager::Instance()->activePlayerCamera.Get())
        camera->cameraMode = VELK_Camera::CameraMode::TPS;
    VELK::RegisterPlayerVehicle(selected, true, true);
    selected->StartEngine();
    selected->canControl = true;
    engine::Preferences::SetInt(kSelectedKey, selectedIndex);
    SetSelectionCamera(false);
    if (!nextScene.empty()) OpenScene();
}

void VELK_CarSelectionExample::OpenScene() {
    engine::Runtime::Get().LoadScene(nextScene);
}

void VELK_CarSelectionExample::DeSelectVehicle() {
    if (VELK_Camera* camera = VELK_SceneManager::Instance()->activePlayerCamera.Get()) {
        camera->cameraMode = VELK_Camera::CameraMode::TPS;
        camera->ResetCamera();
    }
    VELK::DeRegisterPlayerVehicle();
    if (VELK_CarController* selected = Selected()) {
        if (spawnPosition)
            selected->transform().SetPositionAndRotation(spawnPosition->Position(),
                                                         spawnPosition->Rotation());
        selected->KillEngine();
        selected->canControl = false;
        if (engine::Rigidbody* body = selected->Rigid()) {
            body->ResetInertiaTensor();
            body->SetVelocity(engine::Vector3(0.0f));
            body->SetAngularVelocity(engine::Vector3(0.0f));
        }
    }
    SetSelectionCamera(true);
}
