/*
 * Keeps the vehicle's axle list: reading it drops destroyed entries and refills an empty list from
 * the children, and registering stores this holder in the car controller.
 */
#include "vehicle-framework/vehicle/VELK_Axles.h"

#include <algorithm>

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

std::vector<engine::Ref<VELK_Axle>>& VELK_Axles::Axles() {
    // Pruning comes before the emptiness test, so a list whose axles were all destroyed is
    // searched for again.
    std::erase_if(_axles, [](const engine::Ref<VELK_Axle>& axle) { return axle.IsMissing(); });
    if (_axles.empty()) {
        for (VELK_Axle* axle : GetComponentsInChildren<VELK_Axle>(true)) _axles.emplace_back(axle);
    }
    return _axles;
}

void VELK_Axles::SetAxles(std::vector<engine::Ref<VELK_Axle>> axles) {
    _axles = std::move(axles);
}

void VELK_Axles::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    for (engine::Ref<VELK_Axle>& axle : _axles) map.Remap(axle);
}

void VELK_Axles::RegisterPart(VELK_CarController& carController) {
    carController._axles = this;
}
