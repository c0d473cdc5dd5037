#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "vehicle-framework/core/VELK_Component.h"
#include "vehicle-framework/core/VELK_Event_Output.h"
#include "vehicle-framework/core/VELK_Output.h"

// The vehicle's engine. Each frame it sets its fuel from the player's throttle and its idle
// control; each physics step it moves its speed towards what fuel, clutch, gear and the driven
// wheels ask for, limits it, spools the turbo and hands the torque of its curve to the next
// drivetrain stage through outputEvent.
class VELK_Engine : public VELK_Component {
public:
    // While set the speed is written from outside: the fuel and speed steps are skipped.
    bool overrideEngineRPM = false;
    bool engineRunning = true;
    bool engineStarting = false;
    float engineRPM = 0.0f;
    float minEngineRPM = 750.0f;
    float maxEngineRPM = 7000.0f;
    float wantedEngineRPMRaw = 0.0f;
    float engineVelocity = 0.0f;
    // Torque factor by engine speed.
    std::shared_ptr<engine::AnimationCurve> NMCurve = std::make_shared<engine::AnimationCurve>(
        std::initializer_list<engine::Keyframe>{{750.0f, 0.8f}, {4500.0f, 1.0f}, {7000.0f, 0.85f}});
    bool autoCreateNMCurve = true;
    float maxTorqueAtRPM = 4500.0f;
    bool engineRevLimiter = true;
    bool cutFuel = false;
    bool turboCharged = false;
    float turboChargePsi = 0.0f;
    float turboChargePsi_Old = 0.0f;
    float maxTurboChargePsi = 12.0f;
    float turboChargerCoEfficient = 1.75f;
    bool turboBlowOut = false;
    // Torque factor for the next physics step only.
    float multiplier = 1.0f;
    // Share of the maximum speed lost per second.
    float engineFriction = 0.2f;
    // Smoothing time of the engine speed, seconds.
    float engineInertia = 0.15f;
    float fuelInput = 0.0f;
    float idleInput = 0.0f;
    float maximumTorqueAsNM = 300.0f;
    float producedTorqueAsNM = 0.0f;
    VELK_Event_Output outputEvent;
    VELK_Output output;

    // Cranks for one second, then runs; does nothing while running or already starting.
    void StartEngine();
    // Stopped at once; a start in progress does not finish.
    void StopEngine();
    // The controller's switch: running or stopped at once, with no starter delay; a start in
    // progress does not finish.
    void SetRunning(bool running);
    void OverrideRPM(float targetRPM);
    void Multiply(float multiplier);
    void Reload();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Routine StartEngineProcess();

    // Bumped by every stop and switch, so a start they overtook does not finish.
    int starterSerial_ = 0;
};
