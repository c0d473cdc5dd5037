#include "vehicle-framework/customization/VELK_VehicleUpgrade_Handling.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"

void VELK_VehicleUpgrade_Handling::Missing() {
    engine::Log::Error(kMissingMessage);
    SetEnabled(false);
}

void VELK_VehicleUpgrade_Handling::Initialize() {
    VELK_CarController* car = CarController();
    VELK_Stability* target = car ? car->Stability() : nullptr;
    if (!target) return Missing();
    if (defHandling <= 0.0f) defHandling = target->tractionHelperStrength;
    const float t = std::clamp(static_cast<float>(_handlingLevel) / 5.0f, 0.0f, 1.0f);
    target->tractionHelperStrength = defHandling + (defHandling * efficiency - defHandling) * t;
}

void VELK_VehicleUpgrade_Handling::Restore() {
    _handlingLevel = 0;
    VELK_CarController* car = CarController();
    VELK_Stability* target = car ? car->Stability() : nullptr;
    if (!target) return;
    if (defHandling <= 0.0f) defHandling = target->tractionHelperStrength;
    target->tractionHelperStrength = defHandling;
}

void VELK_VehicleUpgrade_Handling::OnFrame() {
    VELK_CarController* car = CarController();
    if (!car || !car->Stability()) Missing();
}
