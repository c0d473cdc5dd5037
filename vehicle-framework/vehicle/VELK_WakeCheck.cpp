#include "vehicle-framework/vehicle/VELK_WakeCheck.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Clutch.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Input.h"

namespace {

// Listeners that a call would reach: a live target that declares the bound name.
int Listeners(const engine::Binding& binding) {
    int count = 0;
    for (const engine::Binding::Entry& entry : binding.Entries()) {
        const engine::Component* target = entry.target.Get();
        if (target && target->HasMethod(entry.method)) ++count;
    }
    return count;
}

template <class Stage>
void CheckStages(VELK_CarController& vehicle, const char* next) {
    for (Stage* stage : vehicle.GetComponentsInChildren<Stage>(true)) {
        if (Listeners(stage->outputEvent) > 0) continue;
        engine::Log::Warning(fmt::format(
            "Vehicle {}: {} passes its output to no listener, so no torque leaves it. Bind its "
            "outputEvent to the {}'s ReceiveOutput.",
            vehicle.name(), VELK_WakeCheck::Describe(*stage), next));
    }
}

}  // namespace

std::string VELK_WakeCheck::PathOf(const engine::SceneObject& object) {
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* t = &object.transform(); t; t = t->Parent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->object().Name();
    }
    return path;
}

std::string VELK_WakeCheck::Describe(const engine::Component& part) {
    return fmt::format("{} ({})", PathOf(part.object()), part.GetTypeName());
}

void VELK_WakeCheck::Check(VELK_CarController& vehicle) {
    CheckStages<VELK_Engine>(vehicle, "clutch");
    CheckStages<VELK_Clutch>(vehicle, "gearbox");
    CheckStages<VELK_Gearbox>(vehicle, "differential");
    for (VELK_Differential* differential :
         vehicle.GetComponentsInChildren<VELK_Differential>(true)) {
        if (differential->connectedAxle) continue;
        engine::Log::Warning(fmt::format(
            "Vehicle {}: {} has no connectedAxle, so its torque reaches no wheel. Set it to the "
            "driven axle.",
            vehicle.name(), Describe(*differential)));
    }
    if (!vehicle.GetComponentInChildren<VELK_Input>(true)) {
        engine::Log::Warning(fmt::format(
            "Vehicle {}: no VELK_Input part under {}, so nothing drives it. Add one on a child "
            "of the vehicle.",
            vehicle.name(), PathOf(vehicle.object())));
    }
}
