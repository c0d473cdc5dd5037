#pragma once

#include "vehicle-framework/core/VELK_Component.h"

// Raises every axle's brake torque in five levels from the vehicle's own value, captured the first
// time it acts, so levels can go up and back to 0 without drift.
class VELK_VehicleUpgrade_Brake : public VELK_Component {
public:
    static constexpr const char* kMissingMessage =
        "Axles couldn't found in your vehicle. VELK_VehicleUpgrade_Brake needs it to upgrade the "
        "brake level.";

    int _brakeLevel = 0;
    // 0 or less: not captured yet.
    float defBrake = -1.0f;
    float efficiency = 1.2f;

    int BrakeLevel() const { return _brakeLevel; }
    // Values above 5 are ignored.
    void SetBrakeLevel(int level) {
        if (level <= 5) _brakeLevel = level;
    }

    // Captures the default when needed and writes the upgraded value; without the target part it
    // reports and disables itself.
    void Initialize();
    using VELK_Component::Initialize;
    void UpdateStats() { Initialize(); }
    // Level 0 and the captured default written back.
    void Restore();

private:
    void Missing();
};
