#include "vehicle-framework/vehicle/VELK_Exhausts.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Exhaust.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

const std::vector<engine::Ref<VELK_Exhaust>>& VELK_Exhausts::Exhaust() {
    // The sound reads this every frame: gather again only after the scene's structure changed.
    const std::uint64_t version = engine::Runtime::StructureVersion();
    if (gatheredAt_ == version) return _exhausts;
    gatheredAt_ = version;
    _exhausts.clear();
    if (VELK_CarController* car = CarController()) {
        for (VELK_Exhaust* exhaust : car->GetComponentsInChildren<VELK_Exhaust>(true))
            _exhausts.emplace_back(exhaust);
    }
    return _exhausts;
}

void VELK_Exhausts::RegisterPart(VELK_CarController& carController) {
    if (VELK_OtherAddons* holder = VELK_OtherAddons::HolderFor(*this, carController))
        holder->_exhausts = this;
}

void VELK_Exhausts::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    for (engine::Ref<VELK_Exhaust>& exhaust : _exhausts) map.Remap(exhaust);
}
