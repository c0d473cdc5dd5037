#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

#include "engine/core/ReferenceMap.h"
#include "vehicle-framework/core/VELK_PartLookup.h"
#include "vehicle-framework/core/VELK_TryGetComponentInChildren.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Exhausts.h"
#include "vehicle-framework/vehicle/VELK_Exterior_Cameras.h"
#include "vehicle-framework/vehicle/VELK_Limiter.h"
#include "vehicle-framework/vehicle/VELK_Nos.h"

namespace {

// An absent add-on is searched for again only after the scene's structure changed.
template <class T>
T* Cached(engine::Ref<T>& cache, std::uint64_t& absentAt, const engine::Transform& holder) {
    return VELK_PartLookup::Cached(
        cache, absentAt, [&holder] { return VELK_TryGetComponentInChildren::Get<T>(holder); });
}

}  // namespace

VELK_Nos* VELK_OtherAddons::Nos() {
    return Cached(_nos, absentAt_.nos, transform());
}

void VELK_OtherAddons::SetNos(VELK_Nos* nos) {
    _nos = nos;
}

VELK_Exterior_Cameras* VELK_OtherAddons::ExteriorCameras() {
    return Cached(_exteriorCameras, absentAt_.exteriorCameras, transform());
}

void VELK_OtherAddons::SetExteriorCameras(VELK_Exterior_Cameras* exteriorCameras) {
    _exteriorCameras = exteriorCameras;
}

VELK_Exhausts* VELK_OtherAddons::Exhausts() {
    return Cached(_exhausts, absentAt_.exhausts, transform());
}

void VELK_OtherAddons::SetExhausts(VELK_Exhausts* exhausts) {
    _exhausts = exhausts;
}

VELK_Limiter* VELK_OtherAddons::Limiter() {
    return Cached(_limiter, absentAt_.limiter, transform());
}

void VELK_OtherAddons::SetLimiter(VELK_Limiter* limiter) {
    _limiter = limiter;
}

void VELK_OtherAddons::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(_nos);
    map.Remap(_exteriorCameras);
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
