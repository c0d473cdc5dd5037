#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

#include "engine/core/ReferenceMap.h"
#include "vehicle-framework/core/VELK_TryGetComponentInChildren.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Exhausts.h"
#include "vehicle-framework/vehicle/VELK_Limiter.h"
#include "vehicle-framework/vehicle/VELK_Nos.h"

namespace {

template <class T>
T* Cached(engine::Ref<T>& cache, const engine::Transform& holder) {
    if (!cache) cache = VELK_TryGetComponentInChildren::Get<T>(holder);
    return cache.Get();
}

}  // namespace

VELK_Nos* VELK_OtherAddons::Nos() {
    return Cached(_nos, transform());
}

void VELK_OtherAddons::SetNos(VELK_Nos* nos) {
    _nos = nos;
}

VELK_Exhausts* VELK_OtherAddons::Exhausts() {
    return Cached(_exhausts, transform());
}

void VELK_OtherAddons::SetExhausts(VELK_Exhausts* exhausts) {
    _exhausts = exhausts;
}

VELK_Limiter* VELK_OtherAddons::Limiter() {
    return Cached(_limiter, transform());
}

void VELK_OtherAddons::SetLimiter(VELK_Limiter* limiter) {
    _limiter = limiter;
}

void VELK_OtherAddons::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(_nos);
    map.Remap(_exhausts);
    map.Remap(_limiter);
}

VELK_OtherAddons* VELK_OtherAddons::HolderFor(VELK_Component& addon,
                                              VELK_CarController& carController) {
    VELK_OtherAddons* holder = carController.OtherAddonsManager();
    if (!holder) addon.SetEnabled(false);
    return holder;
}

void VELK_OtherAddons::RegisterPart(VELK_CarController& carController) {
    carController._otherAddons = this;
}
