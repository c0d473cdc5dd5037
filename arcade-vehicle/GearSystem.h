#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Tevrin {

class AudioSystem;
class MarvekVehicleController;

// The arcade car's gear: a display and sound value worked out from speed. A change while
// accelerating forward on the ground plays the shift sound, raises the controller's
// OnGearChange and cuts the throttle for 0.3 s.
class GearSystem : public engine::Component {
public:
    // km/h, a whole number.
    float VehicleSpeed = 0.0f;
    // 1..5 once started.
    int currentGear = 0;
    engine::Ref<MarvekVehicleController> vehicleController;
    // Upper speed of gears 1..5, km/h.
    std::array<int, 5> gearSpeeds{40, 80, 120, 160, 220};
    engine::Ref<Tevrin::AudioSystem> AudioSystem;
    // The published gear.
    int currentGearTemp = 0;

    int CurrentGearProperty() const { return currentGearTemp; }
    void SetCurrentGearProperty(int gear);

    // Whether the throttle cut of a shift is on.
    bool ShiftCutActive() const { return cutting_; }

    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Routine ShiftCut();
    // Ends a cut in progress and gives the throttle back.
    void ResetShiftCut();

    engine::RoutineHandle cut_;
    bool cutting_ = false;
};

}  // namespace Tevrin
