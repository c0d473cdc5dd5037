#pragma once

#include "engine/core/Routine.h"
#include "vehicle-framework/core/VELK_Component.h"

// The first-person mount of a vehicle: the player camera parents its rig here in the hood mode.
// Its object may carry a body held to the vehicle's body by a configurable joint.
class VELK_HoodCamera : public VELK_Component {
public:
    // Lets a jointed mount settle: its body stops interpolating after the next physics step.
    void FixShake();
    // Connects a joint without a connected body to the vehicle's body; without a vehicle the
    // joint and the body go.
    void CheckJoint();

    void OnStart() override;

private:
    engine::Routine FixShakeDelayed();
};
