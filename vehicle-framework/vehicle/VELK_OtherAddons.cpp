#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "vehicle-framework/addons/VELK_BodyTilt.h"
#include "vehicle-framework/addons/VELK_FuelTank.h"
#include "vehicle-framework/addons/VELK_Recorder.h"
#include "vehicle-framework/addons/VELK_TrailerAttacher.h"
#include "vehicle-framework/addons/VELK_Visual_Dashboard.h"
#include "vehicle-framework/addons/VELK_WheelBlur.h"
#include "vehicle-framework/core/VELK_PartLookup.h"
#include "vehicle-framework/core/VELK_TryGetComponentInChildren.h"
#include "vehicle-framework/vehicle/VELK_AI.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Exhausts.h"
#include "vehicle-framework/vehicle/VELK_Exterior_Cameras.h"
#include "vehicle-framework/vehicle/VELK_Limiter.h"
#include "vehicle-framework/vehicle/VELK_Nos.h"
#include "vehicle-framework/vehicle/VELK_WakeCheck.h"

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

VELK_Visual_Dashboard* VELK_OtherAddons::Dashboard() {
    return Cached(_dashboard, absentAt_.dashboard, transform());
}

void VELK_OtherAddons::SetDashboard(VELK_Visual_Dashboard* dashboard) {
    _dashboard = dashboard;
}

VELK_TrailerAttacher* VELK_OtherAddons::TrailAttacher() {
    return Cached(_trailerAttacher, absentAt_.trailerAttacher, transform());
}

void VELK_OtherAddons::SetTrailAttacher(VELK_TrailerAttacher* trailerAttacher) {
    _trailerAttacher = trailerAttacher;
}

VELK_WheelBlur* VELK_OtherAddons::WheelBlur() {
    return Cached(_wheelBlur, absentAt_.wheelBlur, transform());
}

void VELK_OtherAddons::SetWheelBlur(VELK_WheelBlur* wheelBlur) {
    _wheelBlur = wheelBlur;
}

VELK_FuelTank* VELK_OtherAddons::FuelTank() {
    return Cached(_fuelTank, absentAt_.fuelTank, transform());
}

void VELK_OtherAddons::SetFuelTank(VELK_FuelTank* fuelTank) {
    _fuelTank = fuelTank;
}

VELK_BodyTilt* VELK_OtherAddons::BodyTilt() {
    return Cached(_bodyTilt, absentAt_.bodyTilt, transform());
}

void VELK_OtherAddons::SetBodyTilt(VELK_BodyTilt* bodyTilt) {
    _bodyTilt = bodyTilt;
}

VELK_Recorder* VELK_OtherAddons::Recorder() {
    return Cached(_recorder, absentAt_.recorder, transform());
}

void VELK_OtherAddons::SetRecorder(VELK_Recorder* recorder) {
    _recorder = recorder;
}

VELK_AI* VELK_OtherAddons::AI() {
    return Cached(_ai, absentAt_.ai, transform());
}

void VELK_OtherAddons::SetAI(VELK_AI* ai) {
    _ai = ai;
}

void VELK_OtherAddons::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(_nos);
    map.Remap(_exteriorCameras);
    map.Remap(_exhausts);
    map.Remap(_limiter);
    map.Remap(_dashboard);
    map.Remap(_trailerAttacher);
    map.Remap(_wheelBlur);
    map.Remap(_fuelTank);
    map.Remap(_bodyTilt);
    map.Remap(_recorder);
    map.Remap(_ai);
}

VELK_OtherAddons* VELK_OtherAddons::HolderFor(VELK_Component& addon,
                                              VELK_CarController& carController) {
    VELK_OtherAddons* holder = carController.OtherAddonsManager();
    if (!holder) {
        // Registration runs again at the controller's creation; the part is off by then.
        if (addon.enabled())
            engine::Log::Warning(fmt::format(
                "Vehicle {}: {} is switched off because the vehicle has no add-on holder. Put a "
                "VELK_OtherAddons on a direct child of the vehicle and the add-ons under it.",
                carController.name(), VELK_WakeCheck::Describe(addon)));
        addon.SetEnabled(false);
    }
    return holder;
}

void VELK_OtherAddons::RegisterPart(VELK_CarController& carController) {
    carController._otherAddons = this;
}
