#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "vehicle-framework/vehicle/VELK_MainComponent.h"

// The controller's mirrored state, inputs and light flags that enabling puts back to rest
// (ResetVehicle), declared once with the values it rests at; gearInput_V alone rests at 0, not
// at its starting 1.
struct VELK_CarControllerRunState {
    float engineRPM = 0.0f;
    int currentGear = 0;
    float currentGearRatio = 1.0f;
    float lastGearRatio = 1.0f;
    float differentialRatio = 1.0f;
    // km/h, negative when rolling backwards.
    float speed = 0.0f;
    float wheelRPM2Speed = 0.0f;
    float maximumSpeed = 0.0f;
    float tractionWheelRPM2EngineRPM = 0.0f;
    float targetWheelSpeedForCurrentGear = 0.0f;
    float producedEngineTorque = 0.0f;
    float producedGearboxTorque = 0.0f;
    float producedDifferentialTorque = 0.0f;
    int direction = 1;
    bool engineStarting = false;
    bool engineRunning = false;
    bool shiftingNow = false;
    bool reversingNow = false;
    float steerAngle = 0.0f;

    float fuelInput_V = 0.0f;
    float throttleInput_V = 0.0f;
    float brakeInput_V = 0.0f;
    float steerInput_V = 0.0f;
    float handbrakeInput_V = 0.0f;
    float clutchInput_V = 0.0f;
    float gearInput_V = 1.0f;
    float nosInput_V = 0.0f;

    float throttleInput_P = 0.0f;
    float brakeInput_P = 0.0f;
    float steerInput_P = 0.0f;
    float handbrakeInput_P = 0.0f;
    float clutchInput_P = 0.0f;
    float nosInput_P = 0.0f;

    bool lowBeamLights = false;
    bool highBeamLights = false;
    bool indicatorsLeftLights = false;
    bool indicatorsRightLights = false;
    bool indicatorsAllLights = false;
};

// A vehicle's main controller and the one place its shared state lives: the control flags, the
// player's filtered inputs (_P), the inputs the vehicle applies (_V) and the powertrain state
// mirrored once per frame. Only the controller writes these, except canControl (the static
// control functions) and externalControl (the AI driver). It applies no force itself.
class VELK_CarController : public VELK_MainComponent, public VELK_CarControllerRunState {
public:
    // Before every other script of the vehicle, so parts read this frame's mirrored state.
    static constexpr int ExecutionOrder = -10;
    // Adding a controller gives its object a body when it has none.
    using RequireComponent = engine::Rigidbody;

    bool canControl = true;
    bool externalControl = false;
    bool ineffectiveBehavior = false;

    float minEngineRPM = 800.0f;
    float maxEngineRPM = 8000.0f;

    float absoluteSpeed() const;
    float physicalSpeed() const { return speed; }

    void SetCanControl(bool state);
    // The engine part runs or stops at once (no starter delay); nothing without one.
    void StartEngine();
    void KillEngine();
    void SetEngine(bool state);
    // The part property's setter of the same name.
    using VELK_MainComponent::SetEngine;
    // Schedules the selected behavior preset for the next physics step, unless this vehicle
    // ignores presets or none is in force.
    void CheckBehavior();
    // A wheel of the vehicle touches the ground (an axle says so).
    bool IsGrounded();
    // Told by a wheel part whose tyre went flat or was inflated; the vehicle's sound reacts.
    void OnWheelDeflated();
    void OnWheelInflated();

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnContactBegin(const engine::Contact& contact) override;
    void OnContactStay(const engine::Contact& contact) override;
    void OnContactEnd(const engine::Contact& contact) override;

private:
    // A copied controller subscribes on its own when it is enabled.
    struct BehaviorListener {
        engine::Subscription token;
        BehaviorListener() = default;
        BehaviorListener(const BehaviorListener&) {}
        BehaviorListener& operator=(const BehaviorListener&) { return *this; }
    };

    engine::Routine ApplyBehavior();
    // The add-on holder carries an AI driver, which announces the vehicle instead.
    bool HasAIDriver();
    // An AI driver anywhere under the vehicle, on a holder or not, enabled or not.
    bool HasStrayAIDriver();
    // The preset's drift switch and its front or rear curves, by the wheel's side of its axle.
    static void ApplyBehaviorFrictions(VELK_WheelCollider& wheel,
                                       const VELK_Settings::BehaviorType& behavior);

    BehaviorListener behaviorChanged_;
    bool reportedNoSceneManager_ = false;
};
