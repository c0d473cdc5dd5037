#pragma once

#include "vehicle-framework/customization/VELK_LevelUpgrade.h"

// Raises the engine's peak torque in five levels from the vehicle's own value, captured the first
// time it acts, so levels can go up and back to 0 without drift.
class VELK_VehicleUpgrade_Engine : public VELK_LevelUpgrade<VELK_VehicleUpgrade_Engine> {
public:
    static constexpr const char* kMissingMessage =
        "Engine couldn't found in the vehicle. VELK_VehicleUpgrade_Engine needs it to upgrade the "
        "engine level";

    int _engineLevel = 0;
    // 0 or less: not captured yet.
    float defEngine = -1.0f;
    float efficiency = 1.2f;

    int EngineLevel() const { return _engineLevel; }
    void SetEngineLevel(int level) { SetLevel(level); }
    void OnFrame() override { CheckFigure(); }

private:
    friend VELK_LevelUpgrade;
    static constexpr int VELK_VehicleUpgrade_Engine::*kLevel =
        &VELK_VehicleUpgrade_Engine::_engineLevel;
    static constexpr float VELK_VehicleUpgrade_Engine::*kDefault =
        &VELK_VehicleUpgrade_Engine::defEngine;
    float* Figure();
};
