#pragma once

#include "engine/core/Routine.h"
#include "vehicle-framework/core/VELK_Component.h"

// The wheel mount of a vehicle: the player camera parents its rig here in the wheel mode.
class VELK_WheelCamera : public VELK_Component {
public:
    // Lets a mount with a body settle: interpolation off for one physics step, then on again.
    void FixShake();

private:
    engine::Routine FixShakeDelayed();
};
