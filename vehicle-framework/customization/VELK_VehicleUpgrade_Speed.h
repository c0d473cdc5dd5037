#pragma once

#include "vehicle-framework/core/VELK_Component.h"

// Raises the final drive ratio, which falls as the level rises in five levels from the vehicle's
// own value, captured the first time it acts, so levels can go up and back to 0 without drift.
class VELK_VehicleUpgrade_Speed : public VELK_Component {
public:
    static constexpr const char* kMissingMessage =
        "Differential couldn't found in the vehicle. VELK_VehicleUpgrade_Speed needs it to upgrade "
        "the speed level";

    int _speedLevel = 0;
    // 0 or less: not captured yet.
    float defRatio = -1.0f;
    float efficiency = 1.2f;

    int SpeedLevel() const { return _speedLevel; }
    // Values above 5 are ignored.
    void SetSpeedLevel(int level) {
        if (level <= 5) _speedLevel = level;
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
