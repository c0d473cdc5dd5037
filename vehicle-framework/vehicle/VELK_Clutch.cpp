#include "vehicle-framework/vehicle/VELK_Clutch.h"

#include <cmath>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_Clutch::DeclareMethods(engine::MethodTable& table) {
    table.Add("ReceiveOutput", &VELK_Clutch::ReceiveOutput);
}

void VELK_Clutch::ReceiveOutput(const VELK_Output& received) {
    receivedTorqueAsNM = received.NM;
}

void VELK_Clutch::OverrideInput(float targetInput) {
    clutchInput = targetInput;
    clutchInputRaw = targetInput;
}

void VELK_Clutch::Reload() {
    clutchInput = 1.0f;
    clutchInputRaw = 1.0f;
    producedTorqueAsNM = 0.0f;
}

void VELK_Clutch::OnFrame() {
    if (overrideClutch) return;
    VELK_CarController* car = CarController();
    if (!car) return;

    float target = 1.0f;
    if (automaticClutch) {
        if (car->engineRPM > engageRPM) {
            // Closes to pull away or while rolling; opens when standing without throttle.
            target = (car->throttleInput_V >= 0.1f || std::abs(car->speed) > 10.0f) ? 0.0f : 1.0f;
        } else if (car->engineRPM < engageRPM * 0.5f) {
            // Far below engagement: let go at once so the engine does not stall.
            clutchInput = 1.0f;
        }
    } else {
        target = car->clutchInput_P;
    }

    clutchInputRaw = engine::Clamp01(target);
    if (forceToNeutralWhileShifting && car->shiftingNow) clutchInputRaw = 1.0f;
    if (forceToNeutralWhileHandbraking && car->handbrakeInput_V >= 0.75f) clutchInputRaw = 1.0f;

    float x = engine::SmoothDamp(clutchInput, clutchInputRaw, velocity, 4.0f * clutchInertia,
                                 engine::Infinity, engine::Time::DeltaTime());
    if (clutchInputRaw > 0.95f && x > 0.95f) x = 1.0f;
    if (x < 0.05f && clutchInputRaw < 0.05f) x = 0.0f;
    clutchInput = x;
}

void VELK_Clutch::OnPhysicsStep() {
    producedTorqueAsNM = receivedTorqueAsNM * (1.0f - clutchInput);
    output.NM = producedTorqueAsNM;
    outputEvent.Invoke(output);
}

void VELK_Clutch::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    outputEvent.Remap(map);
}

void VELK_Clutch::RegisterPart(VELK_CarController& carController) {
    carController._clutch = this;
}

void VELK_Clutch::ResetPart() {
    Reload();
}
