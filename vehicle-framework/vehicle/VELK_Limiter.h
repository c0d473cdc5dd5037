#pragma once

#include <vector>

#include "vehicle-framework/core/VELK_Component.h"

// Cuts the engine's fuel while the vehicle is faster than the limit of its current gear.
class VELK_Limiter : public VELK_Component {
public:
    // Before the engine, after the controller: the engine's fuel step of the same frame sees the
    // cut, and the speed read is this frame's.
    static constexpr int ExecutionOrder = -5;

    // km/h per gear, first gear first; a gear without an entry is not limited.
    std::vector<float> limitSpeedAtGear;
    bool limitingNow = false;

    void Reload();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    // Running before the engine, the limiter must not clear the cut of the engine's own rev
    // limiter, set in its last physics step: while the limiter's cut is in place it keeps the
    // engine's value to hand back, until the engine's next step decides the flag again.
    bool ownCut_ = false;
    bool engineCut_ = false;
};
