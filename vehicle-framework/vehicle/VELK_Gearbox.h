#pragma once

#include <vector>

#include "engine/core/MethodTable.h"
#include "engine/core/Routine.h"
#include "vehicle-framework/core/VELK_Component.h"
#include "vehicle-framework/core/VELK_Event_Output.h"
#include "vehicle-framework/core/VELK_Output.h"
#include "vehicle-framework/core/VELK_SemiAutomaticDNRPGear.h"
#include "vehicle-framework/core/VELK_TransmissionType.h"

// The gear ratios and the current gear. Shifts on request or by itself; a shift sits in neutral
// for shiftingTime seconds before the target gear engages. Passes the clutch's torque on times
// the current ratio, split evenly between the bound differentials. Reverse is first gear's ratio
// with the sign turned.
class VELK_Gearbox : public VELK_Component {
public:
    using TransmissionType = VELK_TransmissionType;
    using SemiAutomaticDNRPGear = VELK_SemiAutomaticDNRPGear;

    // While set automatic shifting is skipped (the gear is set from outside).
    bool overrideGear = false;
    std::vector<float> gearRatios{4.35f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f};
    std::vector<float> gearRPMs;
    int currentGear = 0;
    // 0 in neutral or park, else 1.
    float gearInput = 0.0f;
    bool reverseGearEngaged = false;
    bool neutralGearEngaged = false;
    bool parkGearEngaged = false;
    bool driveGearEngaged = false;
    // Up-shift road speed of each gear, km/h; rebuilt on each use.
    std::vector<float> targetSpeeds;
    float shiftingTime = 0.2f;
    bool shiftingNow = false;
    // Keep the lockout after a shift; when off it is cleared every step.
    bool dontShiftTimer = true;
    // Remaining lockout after a shift, seconds.
    float lastTimeShifted = 0.0f;
    bool automaticTransmission = true;
    TransmissionType transmissionType = TransmissionType::Automatic;
    SemiAutomaticDNRPGear automaticGearSelector = SemiAutomaticDNRPGear::D;
    float shiftThreshold = 0.8f;
    float shiftUpRPM = 5500.0f;
    float shiftDownRPM = 2750.0f;
    float receivedTorqueAsNM = 0.0f;
    float producedTorqueAsNM = 0.0f;
    VELK_Event_Output outputEvent;
    VELK_Output output;

    static void DeclareMethods(engine::MethodTable& table);

    // Every request is refused while a shift is in progress.
    void ShiftUp();
    void ShiftDown();
    // Also refused above 20 km/h.
    void ShiftReverse();
    // -1 reverse, -2 neutral; any mode, any selector position.
    void ShiftToGear(int gear);
    // At once, no timed shift.
    void ShiftToN();
    // The gear is clamped into the ratio list.
    void OverrideGear(int targetGear, bool targetReverseGear);
    // The preset ratios for that many gears; a count below 1 is refused.
    void InitGears(int totalGears);
    // The engine's maximum speed in each gear (0 without an engine).
    const std::vector<float>& GearRPMs();

    // Bound to the clutch's output in the vehicle's data.
    void ReceiveOutput(const VELK_Output& received);
    void Reload();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void StartShift(int target);
    engine::Routine ShiftProcess(int target);
    void ApplySelector();
    void AutomaticShifting();
};
