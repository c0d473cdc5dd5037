#include "vehicle-framework/vehicle/VELK_Engine.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/core/VELK_SafeDivide.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

using engine::Clamp01;

void VELK_Engine::StartEngine() {
    if (engineRunning || engineStarting) return;
    StartRoutine(StartEngineProcess());
}

engine::Routine VELK_Engine::StartEngineProcess() {
    const int serial = ++starterSerial_;
    engineRunning = false;
    engineStarting = true;
    co_await engine::Seconds(1.0);
    if (serial != starterSerial_) co_return;
    engineRunning = true;
    engineStarting = false;
}

void VELK_Engine::StopEngine() {
    SetRunning(false);
}

void VELK_Engine::SetRunning(bool running) {
    ++starterSerial_;
    engineStarting = false;
    engineRunning = running;
}

void VELK_Engine::OverrideRPM(float targetRPM) {
    engineRPM = targetRPM;
}

void VELK_Engine::Multiply(float value) {
    multiplier = value;
}

void VELK_Engine::Reload() {
    engineStarting = false;
    cutFuel = false;
    turboBlowOut = false;
    producedTorqueAsNM = 0.0f;
    fuelInput = 0.0f;
    idleInput = 0.0f;
    turboChargePsi = 0.0f;
    turboChargePsi_Old = 0.0f;
    engineRPM = engineRunning ? minEngineRPM : 0.0f;
    wantedEngineRPMRaw = engineRPM;
}

void VELK_Engine::OnFrame() {
    if (overrideEngineRPM) return;
    VELK_CarController* car = CarController();
    if (!car) return;

    const float idleRPM = minEngineRPM + minEngineRPM / 3.0f;
    idleInput =
        engineRPM > idleRPM ? 0.0f : Clamp01(1.0f - Clamp01(VELK_SafeDivide(engineRPM, idleRPM)));
    fuelInput = Clamp01(car->throttleInput_P + idleInput);
    if (engineRPM >= maxEngineRPM) fuelInput = 0.0f;
    if (cutFuel) fuelInput = 0.0f;
    if (!engineRunning) {
        fuelInput = 0.0f;
        idleInput = 0.0f;
    }
}

void VELK_Engine::OnPhysicsStep() {
    VELK_CarController* car = CarController();
    if (!car) return;
    const float dt = engine::Time::DeltaTime();
    const float clutch = car->clutchInput_V;
    const float gear = car->gearInput_V;
    const float wheels = car->tractionWheelRPM2EngineRPM;

    if (!overrideEngineRPM) {
        // Free revving through an open clutch or neutral; pulled by the wheels when engaged.
        wantedEngineRPMRaw += dt * fuelInput * maxEngineRPM * Clamp01(clutch + 1.0f - gear);
        wantedEngineRPMRaw += dt * (1.0f - clutch) * gear * (wheels - wantedEngineRPMRaw) * 5.0f;
        wantedEngineRPMRaw -= dt * engineFriction * maxEngineRPM;
        wantedEngineRPMRaw = engine::Clamp(wantedEngineRPMRaw, 0.0f, maxEngineRPM);
        engineRPM = engine::SmoothDamp(engineRPM, wantedEngineRPMRaw, engineVelocity, engineInertia,
                                       engine::Infinity, dt);
        if (engineRevLimiter) cutFuel = engineRPM >= 0.975f * maxEngineRPM;
    }

    if (!engineRunning || !turboCharged) {
        turboChargePsi = 0.0f;
        turboBlowOut = false;
    } else {
        // No boost below half the maximum speed.
        const float revs = Clamp01(VELK_SafeDivide(engineRPM, maxEngineRPM));
        turboChargePsi = maxTurboChargePsi * Clamp01(fuelInput * Clamp01(2.0f * revs - 1.0f));
        turboBlowOut = fuelInput == 0.0f && turboChargePsi < turboChargePsi_Old;
        turboChargePsi_Old = turboChargePsi;
    }

    float torque = (NMCurve ? NMCurve->Evaluate(engineRPM) : 0.0f) * maximumTorqueAsNM * fuelInput *
                   multiplier;
    if (turboCharged) {
        torque *= 1.0f + (turboChargerCoEfficient - 1.0f) *
                             Clamp01(VELK_SafeDivide(turboChargePsi, maxTurboChargePsi));
    }
    multiplier = 1.0f;

    // Wheels driving the engine faster than it runs take its torque away.
    torque *= 1.0f - Clamp01(VELK_SafeDivide(wheels - engineRPM, 0.5f * maxEngineRPM));
    producedTorqueAsNM = torque;

    output.NM = producedTorqueAsNM;
    outputEvent.Invoke(output);
}

void VELK_Engine::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    outputEvent.Remap(map);
}

void VELK_Engine::RegisterPart(VELK_CarController& carController) {
    carController._engine = this;
}

void VELK_Engine::ResetPart() {
    Reload();
}
