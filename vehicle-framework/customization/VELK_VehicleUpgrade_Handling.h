#pragma once

#include "vehicle-framework/core/VELK_Component.h"

// Raises the traction helper's strength in five levels from the vehicle's own value, captured the
// first time it acts, so levels can go up and back to 0 without drift.
class VELK_VehicleUpgrade_Handling : public VELK_Component {
public:
    static constexpr const char* kMissingMessage =
        "Stability component couldn't found in the vehicle. VELK_VehicleUpgrade_Handling needs it "
        "to upgrade handling.";

    int _handlingLevel = 0;
    // 0 or less: not captured yet.
    float defHandling = -1.0f;
    float efficiency = 1.2f;

    int HandlingLevel() const { return _handlingLevel; }
    // Values above 5 are ignored.
    void SetHandlingLevel(int level) {
        if (level <= 5) _handlingLevel = level;
    }

    // Captures the default when needed and writes the upgraded value; without the target part it
    // reports and disables itself.
    void Initialize();
    using VELK_Component::Initialize;
    void UpdateStats() { Initialize(); }
    // Level 0 and the captured default written back.
    void Restore();

    void OnFrame() override;

private:
    void Missing();
};
