#pragma once

#include "vehicle-framework/customization/VELK_LevelUpgrade.h"

// Raises the traction helper's strength in five levels from the vehicle's own value, captured the
// first time it acts, so levels can go up and back to 0 without drift.
class VELK_VehicleUpgrade_Handling : public VELK_LevelUpgrade<VELK_VehicleUpgrade_Handling> {
public:
    static constexpr const char* kMissingMessage =
        "Stability component couldn't found in the vehicle. VELK_VehicleUpgrade_Handling needs it "
        "to upgrade handling.";

    int _handlingLevel = 0;
    // 0 or less: not captured yet.
    float defHandling = -1.0f;
    float efficiency = 1.2f;

    int HandlingLevel() const { return _handlingLevel; }
    void SetHandlingLevel(int level) { SetLevel(level); }
    void OnFrame() override { CheckFigure(); }

private:
    friend VELK_LevelUpgrade;
    static constexpr int VELK_VehicleUpgrade_Handling::*kLevel =
        &VELK_VehicleUpgrade_Handling::_handlingLevel;
    static constexpr float VELK_VehicleUpgrade_Handling::*kDefault =
        &VELK_VehicleUpgrade_Handling::defHandling;
    float* Figure();
};
