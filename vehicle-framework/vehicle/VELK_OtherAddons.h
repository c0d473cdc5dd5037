#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_AI;
class VELK_Exterior_Cameras;
class VELK_Exhausts;
class VELK_Limiter;
class VELK_Nos;
class VELK_BodyTilt;
class VELK_FuelTank;
class VELK_TrailerAttacher;
class VELK_Visual_Dashboard;
class VELK_WheelBlur;
class VELK_Recorder;

// The vehicle's holder of optional add-ons; a vehicle reaches it through the controller's
// OtherAddonsManager. Each add-on property returns its cache and looks the add-on up on the
// holder's direct children while it is missing; add-ons placed elsewhere fill the cache when they
// register.
class VELK_OtherAddons : public VELK_Component {
public:
    engine::Ref<VELK_Nos> _nos;
    engine::Ref<VELK_Exterior_Cameras> _exteriorCameras;
    engine::Ref<VELK_Exhausts> _exhausts;
    engine::Ref<VELK_Limiter> _limiter;
    engine::Ref<VELK_Visual_Dashboard> _dashboard;
    engine::Ref<VELK_TrailerAttacher> _trailerAttacher;
    engine::Ref<VELK_WheelBlur> _wheelBlur;
    engine::Ref<VELK_FuelTank> _fuelTank;
    engine::Ref<VELK_BodyTilt> _bodyTilt;
    engine::Ref<VELK_Recorder> _recorder;
    engine::Ref<VELK_AI> _ai;

    VELK_Nos* Nos();
    void SetNos(VELK_Nos* nos);
    VELK_Exterior_Cameras* ExteriorCameras();
    void SetExteriorCameras(VELK_Exterior_Cameras* exteriorCameras);
    VELK_Exhausts* Exhausts();
    void SetExhausts(VELK_Exhausts* exhausts);
    VELK_Limiter* Limiter();
    void SetLimiter(VELK_Limiter* limiter);
    VELK_Visual_Dashboard* Dashboard();
    void SetDashboard(VELK_Visual_Dashboard* dashboard);
    VELK_TrailerAttacher* TrailAttacher();
    void SetTrailAttacher(VELK_TrailerAttacher* trailerAttacher);
    VELK_WheelBlur* WheelBlur();
    void SetWheelBlur(VELK_WheelBlur* wheelBlur);
    VELK_FuelTank* FuelTank();
    void SetFuelTank(VELK_FuelTank* fuelTank);
    VELK_BodyTilt* BodyTilt();
    void SetBodyTilt(VELK_BodyTilt* bodyTilt);
    VELK_Recorder* Recorder();
    void SetRecorder(VELK_Recorder* recorder);
    VELK_AI* AI();
    void SetAI(VELK_AI* ai);

    // The holder an add-on registers into. An add-on on a vehicle without one has no place: it
    // is disabled, and says so once.
    static VELK_OtherAddons* HolderFor(VELK_Component& addon, VELK_CarController& carController);

    void RegisterPart(VELK_CarController& carController) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // Structure version at which each add-on lookup last found nothing (VELK_PartLookup).
    struct AbsentAt {
        std::uint64_t nos = 0, limiter = 0, exteriorCameras = 0, exhausts = 0;
        std::uint64_t dashboard = 0, trailerAttacher = 0, wheelBlur = 0, fuelTank = 0, bodyTilt = 0,
                      recorder = 0, ai = 0;
    };
    AbsentAt absentAt_;
};
