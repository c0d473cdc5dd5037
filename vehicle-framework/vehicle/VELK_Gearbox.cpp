#include "vehicle-framework/vehicle/VELK_Gearbox.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/core/VELK_SafeDivide.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"

void VELK_Gearbox::DeclareMethods(engine::MethodTable& table) {
    table.Add("ReceiveOutput", &VELK_Gearbox::ReceiveOutput);
}

void VELK_Gearbox::ShiftUp() {
    if (shiftingNow) return;
    if (transmissionType == TransmissionType::Automatic_DNRP &&
        automaticGearSelector != SemiAutomaticDNRPGear::D)
        return;
    std::optional<int> target;
    if (reverseGearEngaged)
        target = 0;
    else if (currentGear + 1 < static_cast<int>(gearRatios.size()))
        target = currentGear + 1;
    reverseGearEngaged = false;
    neutralGearEngaged = false;
    if (target) StartShift(*target);
}

void VELK_Gearbox::ShiftDown() {
    if (shiftingNow) return;
    if (transmissionType == TransmissionType::Automatic_DNRP &&
        automaticGearSelector != SemiAutomaticDNRPGear::D)
        return;
    reverseGearEngaged = false;
    neutralGearEngaged = false;
    if (currentGear - 1 >= 0)
        StartShift(currentGear - 1);
    else
        ShiftReverse();
}

void VELK_Gearbox::ShiftReverse() {
    if (shiftingNow) return;
    if (transmissionType == TransmissionType::Automatic_DNRP &&
        automaticGearSelector != SemiAutomaticDNRPGear::R)
        return;
    VELK_CarController* car = CarController();
    if (!car || car->speed > 20.0f) return;
    reverseGearEngaged = true;
    neutralGearEngaged = false;
    currentGear = 0;
    StartShift(-1);
}

void VELK_Gearbox::ShiftToGear(int gear) {
    if (shiftingNow) return;
    reverseGearEngaged = false;
    neutralGearEngaged = false;
    StartShift(gear);
}

void VELK_Gearbox::ShiftToN() {
    if (shiftingNow) return;
    currentGear = 0;
    reverseGearEngaged = false;
    neutralGearEngaged = true;
}

void VELK_Gearbox::OverrideGear(int targetGear, bool targetReverseGear) {
    const int top = static_cast<int>(gearRatios.size()) - 1;
    currentGear = engine::Clamp(targetGear, 0, top < 0 ? 0 : top);
    reverseGearEngaged = targetReverseGear;
}

void VELK_Gearbox::InitGears(int totalGears) {
    if (totalGears < 1) {
        engine::LogError(
            *this,
            fmt::format("{}: InitGears({}) needs at least one gear; the gear ratios are kept.",
                        ToString(), totalGears));
        return;
    }
    switch (totalGears) {
        case 1:
            gearRatios = {1.0f};
            break;
        case 2:
            gearRatios = {2.0f, 1.0f};
            break;
        case 3:
            gearRatios = {2.0f, 1.5f, 1.0f};
            break;
        case 4:
            gearRatios = {2.86f, 1.62f, 1.0f, 0.72f};
            break;
        case 5:
            gearRatios = {4.23f, 2.52f, 1.66f, 1.22f, 1.0f};
            break;
        case 6:
            gearRatios = {4.35f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f};
            break;
        case 7:
            gearRatios = {4.5f, 2.5f, 1.66f, 1.23f, 1.0f, 0.9f, 0.8f};
            break;
        case 8:
            gearRatios = {4.6f, 2.5f, 1.86f, 1.43f, 1.23f, 1.05f, 0.9f, 0.72f};
            break;
        default:
            gearRatios.assign(static_cast<std::size_t>(totalGears), 0.0f);
            break;
    }
    // A shorter list must still be indexed by the current gear.
    currentGear = engine::Clamp(currentGear, 0, totalGears - 1);
}

const std::vector<float>& VELK_Gearbox::GearRPMs() {
    gearRPMs.assign(gearRatios.size(), 0.0f);
    VELK_CarController* car = CarController();
    const VELK_Engine* enginePart = car ? car->Engine() : nullptr;
    if (enginePart) {
        for (std::size_t i = 0; i < gearRatios.size(); ++i)
            gearRPMs[i] = VELK_SafeDivide(enginePart->maxEngineRPM, gearRatios[i]);
    }
    return gearRPMs;
}

void VELK_Gearbox::ReceiveOutput(const VELK_Output& received) {
    receivedTorqueAsNM = received.NM;
}

void VELK_Gearbox::Reload() {
    static_cast<VELK_GearboxRunState&>(*this) = {};
}

void VELK_Gearbox::StartShift(int target) {
    StartRoutine(ShiftProcess(target));
}

engine::Routine VELK_Gearbox::ShiftProcess(int target) {
    shiftingNow = true;
    neutralGearEngaged = true;
    co_await engine::Seconds(shiftingTime);
    lastTimeShifted = 1.0f;
    reverseGearEngaged = target == -1;
    neutralGearEngaged = target == -2;
    shiftingNow = false;
    const int top = static_cast<int>(gearRatios.size()) - 1;
    currentGear = engine::Clamp(target, 0, top < 0 ? 0 : top);
}

void VELK_Gearbox::OnFrame() {
    if (lastTimeShifted > 0.0f) lastTimeShifted -= engine::Time::DeltaTime();
    lastTimeShifted = engine::Clamp(lastTimeShifted, 0.0f, 10.0f);
    gearInput = (neutralGearEngaged || parkGearEngaged) ? 0.0f : 1.0f;
}

void VELK_Gearbox::OnPhysicsStep() {
    if (!overrideGear) {
        switch (transmissionType) {
            case TransmissionType::Automatic:
                AutomaticShifting();
                break;
            case TransmissionType::Automatic_DNRP:
                ApplySelector();
                AutomaticShifting();
                break;
            case TransmissionType::Manual:
                break;
        }
    }

    const int gears = static_cast<int>(gearRatios.size());
    if (gears == 0) {
        producedTorqueAsNM = 0.0f;
        return;
    }
    float torque =
        receivedTorqueAsNM * gearRatios[engine::Clamp(currentGear, 0, gears - 1)] * gearInput;
    if (reverseGearEngaged) torque = -torque;
    if (neutralGearEngaged) torque = 0.0f;
    producedTorqueAsNM = torque;

    // Split evenly between the bound differentials.
    const int listeners = outputEvent.Count();
    if (listeners == 0) return;
    output.NM = torque / static_cast<float>(listeners);
    outputEvent.Invoke(output);
}

void VELK_Gearbox::ApplySelector() {
    switch (automaticGearSelector) {
        case SemiAutomaticDNRPGear::D:
            reverseGearEngaged = false;
            neutralGearEngaged = false;
            parkGearEngaged = false;
            driveGearEngaged = true;
            break;
        case SemiAutomaticDNRPGear::N:
            reverseGearEngaged = false;
            neutralGearEngaged = true;
            parkGearEngaged = false;
            driveGearEngaged = false;
            break;
        case SemiAutomaticDNRPGear::R:
            reverseGearEngaged = true;
            neutralGearEngaged = false;
            parkGearEngaged = false;
            driveGearEngaged = true;
            break;
        case SemiAutomaticDNRPGear::P:
            reverseGearEngaged = false;
            neutralGearEngaged = true;
            parkGearEngaged = true;
            driveGearEngaged = false;
            break;
    }
}

void VELK_Gearbox::AutomaticShifting() {
    VELK_CarController* car = CarController();
    const int gears = static_cast<int>(gearRatios.size());
    if (!car || gears == 0) return;

    targetSpeeds.resize(gearRatios.size());
    for (int i = 0; i < gears; ++i)
        targetSpeeds[i] = car->maximumSpeed / static_cast<float>(gears) *
                          static_cast<float>(i + 1) * shiftThreshold;

    const float rpm = car->engineRPM;
    const float targetSpeed = targetSpeeds[engine::Clamp(currentGear, 0, gears - 1)];
    const bool up = !reverseGearEngaged && rpm >= shiftUpRPM &&
                    car->wheelRPM2Speed >= targetSpeed && car->speed >= targetSpeed && !shiftingNow;

    // The first gear whose up-shift speed lies above the road speed; first gear past them all.
    int eligible = 0;
    for (int i = 0; i < gears; ++i) {
        if (targetSpeeds[i] > car->speed) {
            eligible = i;
            break;
        }
    }
    const bool down =
        currentGear >= 1 && !reverseGearEngaged && rpm <= shiftDownRPM && eligible != currentGear;

    if (!dontShiftTimer) lastTimeShifted = 0.0f;
    if (shiftingNow || lastTimeShifted > 0.02f) return;
    if (down) ShiftToGear(eligible);
    if (up) ShiftUp();
}

void VELK_Gearbox::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    outputEvent.Remap(map);
}

void VELK_Gearbox::RegisterPart(VELK_CarController& carController) {
    carController._gearbox = this;
}

void VELK_Gearbox::ResetPart() {
    Reload();
}
