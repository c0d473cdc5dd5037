#include "vehicle-framework/customization/VELK_VehicleUpgrade_Speed.h"

#include <algorithm>

#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"

float* VELK_VehicleUpgrade_Speed::Figure() {
    VELK_CarController* car = CarController();
    auto* target = car ? car->Differential() : nullptr;
    return target ? &target->finalDriveRatio : nullptr;
}

float VELK_VehicleUpgrade_Speed::Blend(float fallback, float t) const {
    // A shorter-geared car pulls harder and a taller one runs faster: the ratio falls.
    const float e = std::clamp(efficiency - 1.0f, 0.0f, 1.0f);
    const float top = fallback + (fallback * 0.6f - fallback) * e;
    return fallback + (top - fallback) * t;
}
