#pragma once

#include "vehicle-framework/customization/VELK_LevelUpgrade.h"

// Raises every axle's brake torque in five levels from the vehicle's own value, captured the first
// time it acts, so levels can go up and back to 0 without drift.
class VELK_VehicleUpgrade_Brake : public VELK_LevelUpgrade<VELK_VehicleUpgrade_Brake> {
public:
    static constexpr const char* kMissingMessage =
        "Axles couldn't found in your vehicle. VELK_VehicleUpgrade_Brake needs it to upgrade the "
        "brake level.";

    int _brakeLevel = 0;
    // 0 or less: not captured yet.
    float defBrake = -1.0f;
    float efficiency = 1.2f;

    int BrakeLevel() const { return _brakeLevel; }
    void SetBrakeLevel(int level) { SetLevel(level); }
    // Writes the default back to the front and the rear axle only.
    void Restore();

private:
    friend VELK_LevelUpgrade;
    static constexpr int VELK_VehicleUpgrade_Brake::*kLevel =
        &VELK_VehicleUpgrade_Brake::_brakeLevel;
    static constexpr float VELK_VehicleUpgrade_Brake::*kDefault =
        &VELK_VehicleUpgrade_Brake::defBrake;
    // The front axle's brake torque, or the first axle's on a vehicle without one; none without
    // axles.
    float* Figure();
    // Every axle gets the value.
    void Write(float value);
};
