/*
 * Turns the driver's inputs and a differential's torque into commands for two wheels. The frame
 * callback copies inputs and ground contact; the physics step works from the latest copies,
 * applies the anti-roll forces, then builds one set of commands and passes on the values that are
 * present. Motor torque stays as last delivered until the next delivery or a reload. Registration
 * puts the axle in the holder's list, or disables it when there is no holder.
 */
#include "vehicle-framework/vehicle/VELK_Axle.h"

#include <algorithm>
#include <vector>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/core/VELK_SafeDivide.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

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

// A role that is off leaves its value empty, so the wheel gets no call for it; a role that is on
// with zero torque still hands over 0.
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
        // Park ignores both the pedal and the multiplier. Half goes to each wheel: full pedal with
        // 3500 and a multiplier of 1 gives 1750 per wheel.
        const float brake = parked ? maxBrakeTorque : producedBrakeTorqueNM * brakeMultiplier;
        commands.brakeTorque = brake * 0.5f;
    }
    // A pull below 0.2 hands over nothing, in park too. At 0.2 the torque doesn't start from zero
    // but at 0.2 * 3500 * 0.5 = 350 per wheel.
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
    // A hit below the wheel's origin has a negative y: -0.5 with radius 0.35 and suspension 0.3
    // gives 0.15 / 0.3 = 0.5. The result isn't clamped.
    return VELK_SafeDivide(-hitLocalY - radius, suspensionDistance);
}

float VELK_Axle::AntirollForce(float leftTravel, float rightTravel) const {
    // Positive when the left wheel hangs lower: travels of 0.8 and 0.3 at stiffness 500 give 250,
    // which presses the body down on the left and lifts it on the right, against the lean.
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

    VELK_WheelCollider* left = leftWheelCollider.Get();
    VELK_WheelCollider* right = rightWheelCollider.Get();
    // With either wheel part missing, the last value stands.
    if (left && right) isGrounded = WheelTouches(*left) || WheelTouches(*right);
}

bool VELK_Axle::WheelTouches(VELK_WheelCollider& wheel) {
    const engine::WheelCollider* collider = wheel.WheelCollider();
    return collider && collider->enabled() && collider->isGrounded();
}

void VELK_Axle::OnPhysicsStep() {
    VELK_WheelCollider* left = leftWheelCollider.Get();
    VELK_WheelCollider* right = rightWheelCollider.Get();
    // Written every step, so a wheel part assigned later still learns its axle before it is handed
    // anything here.
    if (left) left->connectedAxle = this;
    if (right) right->connectedAxle = this;

    const float dt = engine::Time::DeltaTime();
    // Moves at most 150 * steerSpeed degrees per second: a 0.02 s step at steerSpeed 1 turns 3
    // degrees, so going from 0 to 40 takes 14 steps.
    steerAngle =
        engine::MoveTowards(steerAngle, steerInput * maxSteerAngle, dt * steerSpeed * 150.0f);
    producedBrakeTorqueNM = brakeInput * maxBrakeTorque;
    producedHandbrakeTorqueNM = handbrakeInput * maxBrakeTorque;

    AntiRollBars();

    const WheelCommands commands = WheelCommandsForStep();
    if (commands.motorTorqueLeft && left) left->AddMotorTorque(*commands.motorTorqueLeft);
    if (commands.motorTorqueRight && right) right->AddMotorTorque(*commands.motorTorqueRight);
    for (VELK_WheelCollider* wheel : {left, right}) {
        if (!wheel) continue;
        if (commands.steerAngle) wheel->ApplySteering(*commands.steerAngle);
        if (commands.brakeTorque) wheel->AddBrakeTorque(*commands.brakeTorque);
        if (commands.handbrakeTorque) wheel->AddHandbrakeTorque(*commands.handbrakeTorque);
    }
}

void VELK_Axle::AntiRollBars() {
    VELK_WheelCollider* left = leftWheelCollider.Get();
    VELK_WheelCollider* right = rightWheelCollider.Get();
    if (!left || !right) return;
    engine::WheelCollider* leftCollider = left->WheelCollider();
    engine::WheelCollider* rightCollider = right->WheelCollider();
    if (!leftCollider || !rightCollider || !leftCollider->enabled() || !rightCollider->enabled())
        return;
    // Both wheels need a ground hit from their last step; one in the air switches the bar off.
    if (!left->wheelHit.collider || !right->wheelHit.collider) return;
    // A hit point of exactly zero counts as no hit.
    if (engine::IsZeroVector(left->wheelHit.point) || engine::IsZeroVector(right->wheelHit.point))
        return;

    auto travel = [](VELK_WheelCollider& wheel, const engine::WheelCollider& collider) {
        const float hitY = wheel.transform().InverseTransformPoint(wheel.wheelHit.point).y;
        return WheelTravel(wheel.isGrounded, hitY, collider.radius, collider.suspensionDistance);
    };
    const float force = AntirollForce(travel(*left, *leftCollider), travel(*right, *rightCollider));

    VELK_CarController* car = CarController();
    engine::Rigidbody* rigid = car ? car->Rigid() : nullptr;
    if (!rigid) return;
    // If a wheel still holds a hit but no longer reads as grounded, its travel is 1 and just the
    // other side gets its force.
    if (left->isGrounded)
        rigid->AddForceAtPosition(left->transform().Up() * -force, left->transform().Position());
    if (right->isGrounded)
        rigid->AddForceAtPosition(right->transform().Up() * force, right->transform().Position());
}

void VELK_Axle::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(leftWheelModel);
    map.Remap(rightWheelModel);
    map.Remap(leftWheelCollider);
    map.Remap(rightWheelCollider);
}

void VELK_Axle::RegisterPart(VELK_CarController& carController) {
    // An axle belongs to the holder's list; without a holder it has no place.
    VELK_Axles* manager = carController.AxleManager();
    if (!manager) {
        SetEnabled(false);
        return;
    }
    std::vector<engine::Ref<VELK_Axle>>& listed = manager->Axles();
    // Searching first keeps a repeated registration from listing the same axle twice.
    if (std::find(listed.begin(), listed.end(), engine::Ref<VELK_Axle>(this)) == listed.end())
        listed.emplace_back(this);
}

void VELK_Axle::ResetPart() {
    Reload();
}
