#pragma once

#include "vehicle-framework/core/VELK_Component.h"

// Nitrous: while the driver holds it with the throttle down and the engine running, the engine's
// torque is multiplied, draining a reserve that refills once the nitrous has rested a while.
class VELK_Nos : public VELK_Component {
public:
    // Before the engine, after the controller: it reads this frame's mirrored inputs, and its
    // physics step sets the engine's factor ahead of the engine's own step.
    static constexpr int ExecutionOrder = -5;

    bool nosInUse = false;
    // Engine torque factor while boosting.
    float torqueMultiplier = 1.5f;
    // Reserve left, 0..1.
    float amount = 1.0f;
    // Seconds of boost in a full reserve.
    float durationTime = 3.0f;
    // Seconds of boost left.
    float timer = 3.0f;
    // Seconds after the last use before the reserve refills.
    float regenerateTime = 2.0f;
    float regenerateTimer = 1.0f;
    // Seconds of boost regained per second while refilling.
    float regenerateRate = 1.0f;

    void Reload();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
};
