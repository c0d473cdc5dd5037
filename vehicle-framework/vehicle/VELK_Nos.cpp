#include "vehicle-framework/vehicle/VELK_Nos.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/core/VELK_SafeDivide.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

void VELK_Nos::Reload() {
    nosInUse = false;
}

void VELK_Nos::OnFrame() {
    VELK_CarController* car = CarController();
    VELK_Engine* enginePart = car ? car->Engine() : nullptr;
    if (!enginePart) return;
    const float dt = engine::Time::DeltaTime();

    nosInUse = car->nosInput_P >= 0.5f && enginePart->engineRunning && car->throttleInput_V >= 0.5f;

    if (timer > 0.1f) {
        if (nosInUse) {
            regenerateTimer = 0.0f;
            timer = std::max(timer - dt, 0.0f);
        }
    } else {
        nosInUse = false;
    }

    if (regenerateTimer < regenerateTime) regenerateTimer += dt;
    if (regenerateTimer >= regenerateTime) timer += dt * regenerateRate;

    timer = engine::Clamp(timer, 0.0f, durationTime);
    amount = VELK_SafeDivide(timer, durationTime);
}

void VELK_Nos::OnPhysicsStep() {
    // The engine spends its factor in one step and then drops it, so the boost is asked for again
    // in every step while in use: a frame holding several steps boosts them all, and a step after
    // the nitrous stopped boosts none, whatever the frame rate.
    if (!nosInUse) return;
    VELK_CarController* car = CarController();
    if (VELK_Engine* enginePart = car ? car->Engine() : nullptr)
        enginePart->Multiply(torqueMultiplier);
}

void VELK_Nos::RegisterPart(VELK_CarController& carController) {
    if (VELK_OtherAddons* holder = VELK_OtherAddons::HolderFor(*this, carController))
        holder->_nos = this;
}

void VELK_Nos::ResetPart() {
    Reload();
}
