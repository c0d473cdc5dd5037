#include "vehicle-framework/core/VELK_SceneManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/CameraPipelineData.h"
#include "engine/tasks/AwaitTask.h"
#include "engine/tasks/TaskPool.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_InputActions.h"
#include "vehicle-framework/core/VELK_RebindSaveLoad.h"
#include "vehicle-framework/core/VELK_VehicleAccess.h"

void VELK_SceneManager::DeclareMethods(engine::MethodTable& table) {
    table.Add("CheckKrelmCamera", &VELK_SceneManager::CheckKrelmCamera);
}

void VELK_SceneManager::OnCreate() {
    onCameraSpawned_ = VELK_Events::OnVELKCameraSpawned.Subscribe(
        [this](VELK_Camera* camera) { VELK_Events_OnVELKCameraSpawned(camera); });
    onSpawned_ = VELK_Events::OnVELKSpawned.Subscribe(
        [this](VELK_CarController* v) { VELK_Events_OnVELKSpawned(v); });
    onAISpawned_ = VELK_Events::OnVELKAISpawned.Subscribe(
        [this](VELK_CarController* v) { VELK_Events_OnVELKAISpawned(v); });
    onPlayerDestroyed_ = VELK_Events::OnVELKDestroyed.Subscribe(
        [this](VELK_CarController* v) { VELK_Events_OnVELKPlayerDestroyed(v); });
    onAIDestroyed_ = VELK_Events::OnVELKAIDestroyed.Subscribe(
        [this](VELK_CarController* v) { VELK_Events_OnVELKAIDestroyed(v); });
    onUISpawned_ = VELK_Events::OnVELKUISpawned.Subscribe(
        [this](VELK_UIManager* ui) { VELK_Events_OnVELKUISpawned(ui); });

    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    ReportMissingAssets(settings.get());
    if (!settings) return;
    if (settings->useTelemetry && settings->VELKTelemetry)
        engine::Instantiate(*settings->VELKTelemetry, engine::Vector3(0.0f),
                            engine::IdentityRotation());
    // Applied once; nothing puts the earlier values back.
    if (settings->overrideFixedTimeStep) engine::Time::SetFixedDeltaTime(settings->fixedTimeStep);
    if (settings->overrideFPS) engine::Time::SetTargetFrameRate(settings->maxFPS);
    if (settings->overrideAutoSyncTransforms)
        engine::Physics::SetAutoSyncTransforms(settings->autoSyncTransforms);
    if (settings->autoSaveLoadInputRebind) VELK_RebindSaveLoad::Load();
}

void VELK_SceneManager::ReportMissingAssets(const VELK_Settings* settings) {
    constexpr const char* kFix =
        "Call VELK_DefaultAssets::Register() after creating the Runtime, or register your own.";
    if (!settings)
        engine::LogError(
            *this,
            fmt::format(
                "VELK_Settings is not registered: this scene runs without the framework's settings "
                "(no behaviour preset, no input path). {}",
                kFix));
    if (!VELKGroundMaterials())
        engine::LogError(
            *this,
            fmt::format(
                "VELK_GroundMaterials is not registered: the wheels of this scene have no ground "
                "friction table. {}",
                kFix));
    // Read only on the action path.
    if (settings && settings->useNewInputSystem && !settings->mobileControllerEnabled &&
        !VELK_InputActions::Instance())
        engine::LogError(
            *this,
            fmt::format(
                "VELK_InputActions is not registered: the action input path reads nothing in this "
                "scene. {}",
                kFix));
}

bool VELK_SceneManager::Listens() {
    const VELK_SceneManager* manager = Existing();
    return manager && manager->onSpawned_.Active();
}

void VELK_SceneManager::OnStart() {
    StartRoutine(GetAllTerrains());
    StartRoutine(CheckMT());
    Invoke("CheckKrelmCamera", 0.5f);
}

void VELK_SceneManager::OnFrame() {
    if (activePlayerVehicle && activePlayerVehicle != lastActivePlayerVehicle) {
        VELK_Events::Event_OnVehicleChanged();
        VELK_Events::Event_OnVehicleChangedToVehicle(activePlayerVehicle.Get());
        lastActivePlayerVehicle = activePlayerVehicle;
    }
    if (engine::Camera* main = engine::Camera::Main()) activeMainCamera = main;
}

void VELK_SceneManager::OnDisable() {
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    if (settings && settings->autoSaveLoadInputRebind) VELK_RebindSaveLoad::Save();
}

void VELK_SceneManager::OnDestroy() {
    onSpawned_.Reset();
    onAISpawned_.Reset();
    onPlayerDestroyed_.Reset();
    onAIDestroyed_.Reset();
    onCameraSpawned_.Reset();
    onUISpawned_.Reset();
}

void VELK_SceneManager::RegisterPlayer(VELK_CarController* playerVehicle) {
    if (!playerVehicle) return;
    activePlayerVehicle = VELK_VehicleAccess::RefTo(playerVehicle);
    TargetCameraAt(*playerVehicle);
}

void VELK_SceneManager::RegisterPlayer(VELK_CarController* playerVehicle, bool isControllable) {
    if (!playerVehicle) return;
    activePlayerVehicle = VELK_VehicleAccess::RefTo(playerVehicle);
    VELK_VehicleAccess::SetCanControl(*playerVehicle, isControllable);
    TargetCameraAt(*playerVehicle);
}

void VELK_SceneManager::RegisterPlayer(VELK_CarController* playerVehicle, bool isControllable,
                                       bool engineState) {
    if (!playerVehicle) return;
    activePlayerVehicle = VELK_VehicleAccess::RefTo(playerVehicle);
    VELK_VehicleAccess::SetCanControl(*playerVehicle, isControllable);
    VELK_VehicleAccess::SetEngine(*playerVehicle, engineState);
    TargetCameraAt(*playerVehicle);
}

void VELK_SceneManager::TargetCameraAt(VELK_CarController& playerVehicle) {
    if (VELK_Camera* camera = activePlayerCamera.Get())
        VELK_VehicleAccess::SetCameraTarget(*camera, playerVehicle);
}

void VELK_SceneManager::DeRegisterPlayer() {
    if (VELK_CarController* player = activePlayerVehicle.Get())
        VELK_VehicleAccess::SetCanControl(*player, false);
    activePlayerVehicle = nullptr;
    if (VELK_Camera* camera = activePlayerCamera.Get())
        VELK_VehicleAccess::RemoveCameraTarget(*camera);
}

void VELK_SceneManager::ChangeCamera() {
    if (VELK_Camera* camera = activePlayerCamera.Get()) VELK_VehicleAccess::ChangeCamera(*camera);
}

void VELK_SceneManager::SetBehavior(int behaviorIndex) {
    if (std::shared_ptr<VELK_Settings> settings = VELK_Settings::Instance()) {
        settings->overrideBehavior = true;
        settings->behaviorSelectedIndex = behaviorIndex;
    }
    VELK_Events::Event_OnBehaviorChanged();
}

void VELK_SceneManager::Transport(const engine::Vector3& position,
                                  const engine::Quaternion& rotation) {
    if (activePlayerVehicle) Transport(activePlayerVehicle.Get(), position, rotation);
}

void VELK_SceneManager::Transport(VELK_CarController* vehicle, const engine::Vector3& position,
                                  const engine::Quaternion& rotation) {
    Transport(vehicle, position, rotation, true);
}

void VELK_SceneManager::Transport(VELK_CarController* vehicle, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, bool resetVelocity) {
    if (vehicle) VELK_VehicleAccess::Transport(*vehicle, position, rotation, resetVelocity);
}

void VELK_SceneManager::VELK_Events_OnVELKSpawned(VELK_CarController* vehicle) {
    if (!vehicle) return;
    AddVehicle(vehicle);
    // Also when it was listed already: the most recently enabled vehicle is the player's.
    if (registerLastVehicleAsPlayer) RegisterPlayer(vehicle);
}

// The camera gets no target here: it waits for the next player vehicle to register.
void VELK_SceneManager::VELK_Events_OnVELKCameraSpawned(VELK_Camera* camera) {
    if (camera) activePlayerCamera = VELK_VehicleAccess::RefTo(camera);
}

void VELK_SceneManager::VELK_Events_OnVELKUISpawned(VELK_UIManager* uiManager) {
    if (uiManager) activePlayerCanvas = VELK_VehicleAccess::RefTo(uiManager);
}

void VELK_SceneManager::VELK_Events_OnVELKAISpawned(VELK_CarController* vehicle) {
    if (vehicle) AddVehicle(vehicle);
}

void VELK_SceneManager::VELK_Events_OnVELKPlayerDestroyed(VELK_CarController* vehicle) {
    RemoveVehicle(vehicle);
}

void VELK_SceneManager::VELK_Events_OnVELKAIDestroyed(VELK_CarController* vehicle) {
    RemoveVehicle(vehicle);
}

bool VELK_SceneManager::HasVehicle(const VELK_CarController* vehicle) const {
    return std::any_of(allVehicles.begin(), allVehicles.end(),
                       [vehicle](const auto& v) { return v.Get() == vehicle; });
}

void VELK_SceneManager::AddVehicle(VELK_CarController* vehicle) {
    if (!HasVehicle(vehicle)) allVehicles.push_back(VELK_VehicleAccess::RefTo(vehicle));
}

void VELK_SceneManager::RemoveVehicle(VELK_CarController* vehicle) {
    if (!vehicle) return;
    auto it = std::find_if(allVehicles.begin(), allVehicles.end(),
                           [vehicle](const auto& v) { return v.Get() == vehicle; });
    if (it != allVehicles.end()) allVehicles.erase(it);
}

engine::Routine VELK_SceneManager::GetAllTerrains() {
    co_await engine::NextPhysicsStep();
    allTerrains.clear();
    for (engine::Terrain* terrain : engine::Terrain::ActiveTerrains())
        allTerrains.emplace_back(terrain);
    co_await engine::NextPhysicsStep();
    if (allTerrains.empty()) co_return;

    terrains.assign(allTerrains.size(), Terrains{});
    bool complete = true;
    for (const engine::Ref<engine::Terrain>& terrain : allTerrains) {
        // A terrain gone since it was listed cannot be read either.
        if (!terrain) {
            complete = false;
            continue;
        }
        if (!terrain->terrainData) {
            engine::LogError(
                *this, fmt::format("Terrain data of the {} is missing! Check the terrain data...",
                                   terrain->name()));
            complete = false;
            co_await engine::NextFrame();
        }
    }
    if (!complete) co_return;

    for (std::size_t i = 0; i < allTerrains.size(); ++i) {
        engine::Terrain* terrain = allTerrains[i].Get();
        if (!terrain) co_return;
        Terrains& entry = terrains[i];
        entry.terrain = terrain;
        entry.mTerrainData = terrain->terrainData;
        if (auto* collider = terrain->GetComponent<engine::TerrainCollider>())
            entry.terrainCollider = collider->sharedMaterial;
        entry.alphamapWidth = entry.mTerrainData->alphamapWidth();
        entry.alphamapHeight = entry.mTerrainData->alphamapHeight();
        entry.mSplatmapData =
            entry.mTerrainData->GetAlphamaps(0, 0, entry.alphamapWidth, entry.alphamapHeight);
        const std::size_t cells = static_cast<std::size_t>(entry.alphamapWidth) *
                                  static_cast<std::size_t>(entry.alphamapHeight);
        entry.mNumTextures =
            cells == 0 ? 0.0f : static_cast<float>(entry.mSplatmapData.values.size() / cells);
    }
    terrainsInitialized = true;
}

engine::Routine VELK_SceneManager::CheckMT() {
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    asyncAttempted = false;
    asyncReceived = false;
    if (!settings || !settings->multithreading) {
        mutlithreadingSupported = false;
        co_return;
    }
    StartRoutine(CheckingMT());
    // At least one second of frame time; with the time scale at 0 the probe never decides.
    float timer = 1.0f;
    while (timer > 0.0f) {
        timer -= engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    mutlithreadingSupported = asyncAttempted && asyncReceived;
    if (!mutlithreadingSupported)
        engine::LogWarning(
            *this,
            "Multithreading is disabled on this platform, async can't be used with it. Regular "
            "methods will be used.");
    co_await engine::NextFrame();
}

engine::Routine VELK_SceneManager::CheckingMT() {
    asyncAttempted = true;
    engine::Task<> work = engine::TaskPool::Run([](engine::CancellationToken) {});
    co_await engine::AwaitTask(work);
    asyncReceived = true;
}

void VELK_SceneManager::CheckKrelmCamera() {
    engine::Camera* camera = activeMainCamera.Get();
    if (!camera) return;
    if (auto* data = camera->GetComponent<engine::CameraPipelineData>()) {
        data->renderPostProcessing = true;
        return;
    }
    engine::LogError(
        *this,
        fmt::format(
            "'{}' component couldn't found on the VELK_Camera! Please select the 'actual camera' "
            "of "
            "the VELK_Camera in your editor, it will add the missing component to the camera. "
            "Otherwise "
            "you can't see the lensflares along with post processing effects.",
            engine::TypeName<engine::CameraPipelineData>()));
}
