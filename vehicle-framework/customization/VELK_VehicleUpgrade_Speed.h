#pragma once

#include "vehicle-framework/customization/VELK_LevelUpgrade.h"

// Raises the final drive ratio, which falls as the level rises in five levels from the vehicle's
// own value, captured the first time it acts, so levels can go up and back to 0 without drift.
class VELK_VehicleUpgrade_Speed : public VELK_LevelUpgrade<VELK_VehicleUpgrade_Speed> {
public:
    static constexpr const char* kMissingMessage =
        "Differential couldn't found in the vehicle. VELK_VehicleUpgrade_Speed needs it to upgrade "
        "the speed level";

    int _speedLevel = 0;
    // 0 or less: not captured yet.
    float defRatio = -1.0f;
    float efficiency = 1.2f;

    int SpeedLevel() const { return _speedLevel; }
    void SetSpeedLevel(int level) { SetLevel(level); }

private:
    friend VELK_LevelUpgrade;
    static constexpr int VELK_VehicleUpgrade_Speed::*kLevel =
        &VELK_VehicleUpgrade_Speed::_speedLevel;
    static constexpr float VELK_VehicleUpgrade_Speed::*kDefault =
        &VELK_VehicleUpgrade_Speed::defRatio;
    float* Figure();
    // The ratio falls as the level rises.
    float Blend(float fallback, float t) const;
};
