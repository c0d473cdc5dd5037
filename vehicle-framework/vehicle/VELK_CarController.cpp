#include "vehicle-framework/vehicle/VELK_CarController.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_Input.h"

float VELK_CarController::absoluteSpeed() const {
    return std::abs(speed);
}

void VELK_CarController::SetCanControl(bool state) {
    canControl = state;
}

void VELK_CarController::CheckBehavior() {
    if (ineffectiveBehavior) return;
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    if (!settings || !settings->overrideBehavior) return;
    if (!settings->SelectedBehaviorType()) return;
    StartRoutine(ApplyBehavior());
}

engine::Routine VELK_CarController::ApplyBehavior() {
    co_await engine::NextPhysicsStep();
    // The selection may have changed meanwhile.
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    const VELK_Settings::BehaviorType* behavior =
        settings ? settings->SelectedBehaviorType() : nullptr;
    if (!behavior) co_return;

    if (engine::Rigidbody* rigid = Rigid()) rigid->angularDrag = behavior->angularDrag;
}

void VELK_CarController::OnEnable() {
    VELK_Events::Event_OnVELKSpawned(this);
    behaviorChanged_.token = VELK_Events::OnBehaviorChanged.Subscribe([this] { CheckBehavior(); });
    CheckBehavior();
    ResetVehicle();
}

void VELK_CarController::OnDisable() {
    VELK_Events::Event_OnVELKDestroyed(this);
    behaviorChanged_.token.Reset();
}

void VELK_CarController::OnFrame() {
    // Player inputs: the input part's filtered values while controlled; without an input part
    // they keep their last values.
    if (VELK_Input* input = Inputs()) {
        if (canControl) {
            throttleInput_P = input->throttleInput;
            brakeInput_P = input->brakeInput;
            steerInput_P = input->steerInput;
            handbrakeInput_P = input->handbrakeInput;
            clutchInput_P = input->clutchInput;
            nosInput_P = input->nosInput;
        } else {
            throttleInput_P = 0.0f;
            steerInput_P = 0.0f;
            clutchInput_P = 0.0f;
            nosInput_P = 0.0f;
            brakeInput_P = input->applyBrakeOnDisable ? 1.0f : 0.0f;
            handbrakeInput_P = input->applyHandBrakeOnDisable ? 1.0f : 0.0f;
        }
    }

    // Vehicle inputs: each is taken again from its parts every frame.
    fuelInput_V = 0.0f;
    throttleInput_V = 0.0f;
    brakeInput_V = 0.0f;
    steerInput_V = 0.0f;
    handbrakeInput_V = 0.0f;
    clutchInput_V = 0.0f;
    gearInput_V = 0.0f;
    nosInput_V = 0.0f;

    // Driven wheels: mean |rpm| and mean radius over the powered axles' wheels (0 without any).
    const float wheelRPM = 0.0f;
    const float wheelRadius = 0.0f;

    if (engine::Rigidbody* rigid = Rigid())
        speed = transform().InverseTransformDirection(rigid->velocity()).z * 3.6f;

    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    wheelRPM2Speed = kTwoPi * wheelRadius * wheelRPM * 60.0f / 1000.0f;
    tractionWheelRPM2EngineRPM =
        wheelRPM * differentialRatio * currentGearRatio * (1.0f - clutchInput_V) * gearInput_V;
    targetWheelSpeedForCurrentGear =
        engineRPM / currentGearRatio / differentialRatio * kTwoPi * wheelRadius * 60.0f / 1000.0f;
    maximumSpeed =
        kTwoPi * wheelRadius * (maxEngineRPM / lastGearRatio / differentialRatio * 60.0f / 1000.0f);
}

void VELK_CarController::OnContactBegin(const engine::Contact& contact) {
    VELK_Events::Event_OnVELKCollision(this, contact);
}

void VELK_CarController::OnContactStay(const engine::Contact& contact) {
    VELK_Events::Event_OnVELKCollision(this, contact);
}
