#pragma once

#include "vehicle-framework/core/VELK_Component.h"

// Raises the engine's peak torque in five levels from the vehicle's own value, captured the first
// time it acts, so levels can go up and back to 0 without drift.
class VELK_VehicleUpgrade_Engine : public VELK_Component {
public:
    static constexpr const char* kMissingMessage =
        "Engine couldn't found in the vehicle. VELK_VehicleUpgrade_Engine needs it to upgrade the "
        "engine level";

    int _engineLevel = 0;
    // 0 or less: not captured yet.
    float defEngine = -1.0f;
    float efficiency = 1.2f;

    int EngineLevel() const { return _engineLevel; }
    // Values above 5 are ignored.
    void SetEngineLevel(int level) {
        if (level <= 5) _engineLevel = level;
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
