#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_WheelCollider;

// One axle with its left and right wheel part. Each frame it copies the player's inputs and
// whether a wheel touches the ground; each physics step it turns its steer angle towards the
// steering at a limited rate, works out its brake and handbrake torque, pushes its two wheels
// apart or together through its anti-roll bar and hands its wheels what its roles (powered,
// steered, braked, handbraked) give them; motor torque reaches it from a differential.
class VELK_Axle : public VELK_Component {
public:
    // What each wheel part is handed in a physics step; a value is present only when the axle's
    // role hands it over. Brake and handbrake torques are each wheel's half.
    struct WheelCommands {
        std::optional<float> motorTorqueLeft;
        std::optional<float> motorTorqueRight;
        std::optional<float> steerAngle;
        std::optional<float> brakeTorque;
        std::optional<float> handbrakeTorque;
    };

    engine::Ref<engine::Transform> leftWheelModel;
    engine::Ref<engine::Transform> rightWheelModel;
    engine::Ref<VELK_WheelCollider> leftWheelCollider;
    engine::Ref<VELK_WheelCollider> rightWheelCollider;
    // Anti-roll stiffness, newtons per unit of travel difference.
    float antirollForce = 500.0f;
    bool isPower = false;
    bool isSteer = false;
    bool isBrake = false;
    bool isHandbrake = false;
    float powerMultiplier = 1.0f;
    float steerMultiplier = 1.0f;
    float brakeMultiplier = 1.0f;
    float handbrakeMultiplier = 1.0f;
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float handbrakeInput = 0.0f;
    float steerAngle = 0.0f;
    // Steering rate factor: 150 degrees per second per unit.
    float steerSpeed = 1.0f;
    bool isGrounded = false;
    // Brake torque of the whole axle at full brake.
    float maxBrakeTorque = 3500.0f;
    float maxSteerAngle = 40.0f;
    float tractionHelpedSidewaysStiffness = 1.0f;
    float producedMotorTorqueNM_Left = 0.0f;
    float producedMotorTorqueNM_Right = 0.0f;
    float producedBrakeTorqueNM = 0.0f;
    float producedHandbrakeTorqueNM = 0.0f;

    // Called by the connected differential.
    void ReceiveOutput(float left, float right);
    void Reload();

    // This step's torques and steering for the wheels, each multiplier applied once; with the
    // selector gearbox in park the braked (and pulled handbraked) wheels hold full brake.
    WheelCommands WheelCommandsForStep();

    // Anti-roll bar. Travel of a wheel, 0 at the top of the suspension, 1 fully extended (also
    // when airborne), from its ground hit's height in the wheel's frame; 0 for a suspension
    // without travel.
    static float WheelTravel(bool grounded, float hitLocalY, float radius,
                             float suspensionDistance);
    // The force between the wheels: the left wheel is pushed along its up by −F, the right by +F.
    float AntirollForce(float leftTravel, float rightTravel) const;

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    static bool WheelTouches(VELK_WheelCollider& wheel);
    // Works on both wheels' last ground hits, so it acts before they step.
    void AntiRollBars();
};
