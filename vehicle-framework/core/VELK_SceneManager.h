#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Camera.h"
#include "vehicle-framework/core/VELK_Singleton.h"

class VELK_Camera;
class VELK_CarController;
class VELK_UIManager;

// The framework's scene-wide manager: applies the project settings to the engine and loads the
// player's input rebinds at creation (saving them when disabled), lists every vehicle that
// announces itself, knows the player vehicle and the main camera, announces player-vehicle
// changes, and probes once whether worker tasks work. It learns about vehicles only through the
// static events, so it must exist before they are enabled.
class VELK_SceneManager : public VELK_Singleton<VELK_SceneManager> {
public:
    // What a wheel needs of one terrain to find the ground under it.
    struct Terrains {
        engine::Ref<engine::Terrain> terrain;
        std::shared_ptr<engine::TerrainData> mTerrainData;
        // The physics material of the terrain's collider.
        std::shared_ptr<engine::PhysicsMaterial> terrainCollider;
        int alphamapWidth = 0;
        int alphamapHeight = 0;
        // The whole alpha map, [row][column][layer].
        engine::SplatWeights mSplatmapData;
        float mNumTextures = 0.0f;
    };

    engine::Ref<VELK_CarController> activePlayerVehicle;
    // The last player camera that announced itself.
    engine::Ref<VELK_Camera> activePlayerCamera;
    // The last dashboard that announced itself.
    engine::Ref<VELK_UIManager> activePlayerCanvas;
    engine::Ref<engine::Camera> activeMainCamera;
    engine::Ref<VELK_CarController> lastActivePlayerVehicle;
    bool registerLastVehicleAsPlayer = true;
    bool disableUIWhenNoPlayerVehicle = false;
    bool mutlithreadingSupported = false;
    std::vector<engine::Ref<VELK_CarController>> allVehicles;
    std::vector<engine::Ref<engine::Terrain>> allTerrains;
    std::vector<Terrains> terrains;
    // The wheels detect terrain ground only once this is set.
    bool terrainsInitialized = false;
    bool asyncAttempted = false;
    bool asyncReceived = false;

    // A missing vehicle changes nothing.
    void RegisterPlayer(VELK_CarController* playerVehicle);
    void RegisterPlayer(VELK_CarController* playerVehicle, bool isControllable);
    // Also switches the engine on or off at once.
    void RegisterPlayer(VELK_CarController* playerVehicle, bool isControllable, bool engineState);
    void DeRegisterPlayer();
    // The player camera's next mode; nothing without a player camera.
    void ChangeCamera();

    // Selects a behavior preset for every vehicle: turns the override on and tells the vehicles
    // to apply it again.
    static void SetBehavior(int behaviorIndex);

    void Transport(const engine::Vector3& position, const engine::Quaternion& rotation);
    void Transport(VELK_CarController* vehicle, const engine::Vector3& position,
                   const engine::Quaternion& rotation);
    void Transport(VELK_CarController* vehicle, const engine::Vector3& position,
                   const engine::Quaternion& rotation, bool resetVelocity);

    // Part of the manager's interface with nothing to do: the dashboard announces itself.
    void CheckCanvas() {}

    // A scene manager exists and listens to the vehicles' announcements. A vehicle enabled while
    // none does is never listed; in a batch a manager listens only once its own creation ran.
    static bool Listens();

    static void DeclareMethods(engine::MethodTable& table);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void VELK_Events_OnVELKSpawned(VELK_CarController* vehicle);
    void VELK_Events_OnVELKAISpawned(VELK_CarController* vehicle);
    void VELK_Events_OnVELKPlayerDestroyed(VELK_CarController* vehicle);
    void VELK_Events_OnVELKAIDestroyed(VELK_CarController* vehicle);
    void VELK_Events_OnVELKCameraSpawned(VELK_Camera* camera);
    void VELK_Events_OnVELKUISpawned(VELK_UIManager* uiManager);
    // Points the player camera, when there is one, at the vehicle.
    void TargetCameraAt(VELK_CarController& playerVehicle);

    // Once per scene: the framework's named assets this scene runs without.
    void ReportMissingAssets(const VELK_Settings* settings);
    bool HasVehicle(const VELK_CarController* vehicle) const;
    void AddVehicle(VELK_CarController* vehicle);
    void RemoveVehicle(VELK_CarController* vehicle);

    engine::Routine GetAllTerrains();
    engine::Routine CheckMT();
    engine::Routine CheckingMT();
    void CheckKrelmCamera();

    engine::Subscription onSpawned_;
    engine::Subscription onAISpawned_;
    engine::Subscription onPlayerDestroyed_;
    engine::Subscription onAIDestroyed_;
    engine::Subscription onCameraSpawned_;
    engine::Subscription onUISpawned_;
};
