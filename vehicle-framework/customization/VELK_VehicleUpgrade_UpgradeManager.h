#pragma once

#include "engine/core/Ref.h"
#include "vehicle-framework/customization/VELK_UpgradeComponent.h"

class VELK_VehicleUpgrade_Brake;
class VELK_VehicleUpgrade_Engine;
class VELK_VehicleUpgrade_Handling;
class VELK_VehicleUpgrade_Speed;

// Owns the engine, brake, handling and speed upgrades: applies the loadout's levels and raises a
// level by one on request.
class VELK_VehicleUpgrade_UpgradeManager : public VELK_UpgradeComponent {
public:
    engine::Ref<VELK_VehicleUpgrade_Engine> engine;
    engine::Ref<VELK_VehicleUpgrade_Brake> brake;
    engine::Ref<VELK_VehicleUpgrade_Handling> handling;
    engine::Ref<VELK_VehicleUpgrade_Speed> speed;

    // The cached upgrade, else the first under the manager, else a new child ("Engine", ...)
    // carrying one: these always deliver a component.
    VELK_VehicleUpgrade_Engine* Engine();
    VELK_VehicleUpgrade_Brake* Brake();
    VELK_VehicleUpgrade_Handling* Handling();
    VELK_VehicleUpgrade_Speed* Speed();

    int EngineLevel();
    int HandlingLevel();
    int BrakeLevel();
    int SpeedLevel();

    void Initialize();
    using VELK_UpgradeComponent::Initialize;
    // One level up (to 5 at most), then refresh and save.
    void UpgradeEngine();
    void UpgradeHandling();
    void UpgradeBrake();
    void UpgradeSpeed();
    // Sets a level of 4 or less and applies it; no refresh, no save.
    void UpgradeEngineWithoutSave(int level);
    void UpgradeHandlingWithoutSave(int level);
    void UpgradeBrakeWithoutSave(int level);
    void UpgradeSpeedWithoutSave(int level);
    void Restore();

    void RemapReferences(const engine::ReferenceMap& map) override;
};
