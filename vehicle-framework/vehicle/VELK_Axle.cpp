#include "vehicle-framework/vehicle/VELK_Axle.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/core/VELK_SafeDivide.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"

void VELK_Axle::ReceiveOutput(float left, float right) {
    producedMotorTorqueNM_Left = left;
    producedMotorTorqueNM_Right = right;
}

void VELK_Axle::Reload() {
    throttleInput = 0.0f;
    brakeInput = 0.0f;
    steerInput = 0.0f;
    handbrakeInput = 0.0f;
    steerAngle = 0.0f;
    tractionHelpedSidewaysStiffness = 1.0f;
    producedMotorTorqueNM_Left = 0.0f;
    producedMotorTorqueNM_Right = 0.0f;
    producedBrakeTorqueNM = 0.0f;
    producedHandbrakeTorqueNM = 0.0f;
}

VELK_Axle::WheelCommands VELK_Axle::WheelCommandsForStep() {
    WheelCommands commands;
    VELK_CarController* car = CarController();
    const VELK_Gearbox* gearbox = car ? car->Gearbox() : nullptr;
    const bool parked =
        gearbox && gearbox->transmissionType == VELK_Gearbox::TransmissionType::Automatic_DNRP &&
        gearbox->automaticGearSelector == VELK_Gearbox::SemiAutomaticDNRPGear::P;

    if (isPower) {
        commands.motorTorqueLeft = producedMotorTorqueNM_Left * powerMultiplier;
        commands.motorTorqueRight = producedMotorTorqueNM_Right * powerMultiplier;
    }
    if (isSteer) commands.steerAngle = steerMultiplier * steerAngle;
    if (isBrake) {
        const float brake = parked ? maxBrakeTorque : producedBrakeTorqueNM * brakeMultiplier;
        commands.brakeTorque = brake * 0.5f;
    }
    if (isHandbrake && handbrakeInput >= 0.2f) {
        const float handbrake =
            parked ? maxBrakeTorque : producedHandbrakeTorqueNM * handbrakeMultiplier;
        commands.handbrakeTorque = handbrake * 0.5f;
    }
    return commands;
}

float VELK_Axle::WheelTravel(bool grounded, float hitLocalY, float radius,
                             float suspensionDistance) {
    if (!grounded) return 1.0f;
    return VELK_SafeDivide(-hitLocalY - radius, suspensionDistance);
}

float VELK_Axle::AntirollForce(float leftTravel, float rightTravel) const {
    return (leftTravel - rightTravel) * antirollForce;
}

void VELK_Axle::OnFrame() {
    VELK_CarController* car = CarController();
    if (!car) return;
    // Whatever the roles: the controller averages them by role.
    throttleInput = car->throttleInput_P;
    steerInput = car->steerInput_P;
    brakeInput = car->brakeInput_P;
    handbrakeInput = car->handbrakeInput_P;
}

void VELK_Axle::OnPhysicsStep() {
    const float dt = engine::Time::DeltaTime();
    steerAngle =
        engine::MoveTowards(steerAngle, steerInput * maxSteerAngle, dt * steerSpeed * 150.0f);
    producedBrakeTorqueNM = brakeInput * maxBrakeTorque;
    producedHandbrakeTorqueNM = handbrakeInput * maxBrakeTorque;
}

void VELK_Axle::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(leftWheelModel);
    map.Remap(rightWheelModel);
}
