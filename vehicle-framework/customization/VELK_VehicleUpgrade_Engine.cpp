#include "vehicle-framework/customization/VELK_VehicleUpgrade_Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"

void VELK_VehicleUpgrade_Engine::Missing() {
    engine::Log::Error(kMissingMessage);
    SetEnabled(false);
}

void VELK_VehicleUpgrade_Engine::Initialize() {
    VELK_CarController* car = CarController();
    VELK_Engine* target = car ? car->Engine() : nullptr;
    if (!target) return Missing();
    if (defEngine <= 0.0f) defEngine = target->maximumTorqueAsNM;
    const float t = std::clamp(static_cast<float>(_engineLevel) / 5.0f, 0.0f, 1.0f);
    target->maximumTorqueAsNM = defEngine + (defEngine * efficiency - defEngine) * t;
}

void VELK_VehicleUpgrade_Engine::Restore() {
    _engineLevel = 0;
    VELK_CarController* car = CarController();
    VELK_Engine* target = car ? car->Engine() : nullptr;
    if (!target) return;
    if (defEngine <= 0.0f) defEngine = target->maximumTorqueAsNM;
    target->maximumTorqueAsNM = defEngine;
}

void VELK_VehicleUpgrade_Engine::OnFrame() {
    VELK_CarController* car = CarController();
    if (!car || !car->Engine()) Missing();
}
