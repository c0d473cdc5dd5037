#include "vehicle-framework/customization/VELK_VehicleUpgrade_Speed.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"

void VELK_VehicleUpgrade_Speed::Missing() {
    engine::Log::Error(kMissingMessage);
    SetEnabled(false);
}

void VELK_VehicleUpgrade_Speed::Initialize() {
    VELK_CarController* car = CarController();
    VELK_Differential* target = car ? car->Differential() : nullptr;
    if (!target) return Missing();
    if (defRatio <= 0.0f) defRatio = target->finalDriveRatio;
    // A shorter-geared car pulls harder and a taller one runs faster: the ratio falls.
    const float e = std::clamp(efficiency - 1.0f, 0.0f, 1.0f);
    const float top = defRatio + (defRatio * 0.6f - defRatio) * e;
    const float t = std::clamp(static_cast<float>(_speedLevel) / 5.0f, 0.0f, 1.0f);
    target->finalDriveRatio = defRatio + (top - defRatio) * t;
}

void VELK_VehicleUpgrade_Speed::Restore() {
    _speedLevel = 0;
    VELK_CarController* car = CarController();
    VELK_Differential* target = car ? car->Differential() : nullptr;
    if (!target) return;
    if (defRatio <= 0.0f) defRatio = target->finalDriveRatio;
    target->finalDriveRatio = defRatio;
}
