#include "vehicle-framework/customization/VELK_Demo.h"

#include <algorithm>

#include "engine/core/MethodTable.h"
#include "engine/core/Runtime.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/customization/VELK_DemoVehicles.h"
#include "vehicle-framework/customization/VELK_HeadingRotation.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_Demo::DeclareMethods(engine::MethodTable& table) {
    table.Add("SelectVehicle", &VELK_Demo::SelectVehicle);
    table.Add("Spawn", &VELK_Demo::Spawn);
    table.Add("RestartScene", &VELK_Demo::RestartScene);
    table.Add("Quit", &VELK_Demo::Quit);
}

void VELK_Demo::Spawn() {
    std::shared_ptr<VELK_DemoVehicles> demo = VELK_DemoVehicles::Instance();
    if (!demo || demo->vehicles.empty()) return;
    const int count = static_cast<int>(demo->vehicles.size());
    selectedVehicleIndex = std::clamp(selectedVehicleIndex, 0, count - 1);

    VELK_SceneManager* sceneManager = VELK_SceneManager::Instance();
    VELK_Camera* camera = sceneManager->activePlayerCamera.Get();
    if (camera) camera->cameraMode = cameraMode;

    engine::Vector3 position(0.0f);
    engine::Quaternion rotation(0.0f, 0.0f, 0.0f, 0.0f);
    VELK_CarController* player = sceneManager->activePlayerVehicle.Get();
    if (player) {
        position = player->transform().Position();
        rotation = VELK_HeadingRotation::Of(player->transform().Rotation());
    }
    if (glm::dot(position, position) < 1e-10f && camera) {
        position = camera->transform().Position();
        rotation = VELK_HeadingRotation::Of(camera->transform().Rotation());
    }

    if (player) engine::Destroy(&player->object());
    VELK::SpawnObrel(demo->vehicles[static_cast<std::size_t>(selectedVehicleIndex)], position,
                     VELK_HeadingRotation::Normalized(rotation), true, true, true);
}

void VELK_Demo::RestartScene() {
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.LoadScene(runtime.ActiveScene().BuildIndex());
}

void VELK_Demo::Quit() {
    engine::Runtime::Get().Quit();
}
