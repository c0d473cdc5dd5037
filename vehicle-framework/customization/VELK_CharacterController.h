#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

class VELK_CarController;

// The driver in the seat: its animator follows the vehicle's steering, reversing, gear shifts
// and hard knocks.
class VELK_CharacterController : public VELK_GenericComponent {
public:
    engine::Ref<VELK_CarController> carController;
    engine::Ref<engine::Animator> animator;
    std::string driverSteeringParameter;
    std::string driverShiftingGearParameter;
    std::string driverDangerParameter;
    std::string driverReversingParameter;
    float steerInput = 0.0f;
    float directionInput = 0.0f;
    bool reversing = false;
    float impactInput = 0.0f;
    float gearInput = 0.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnContactBegin(const engine::Contact& contact) override;
};
