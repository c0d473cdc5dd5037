#pragma once

#include "engine/core/MethodTable.h"
#include "vehicle-framework/core/VELK_Component.h"
#include "vehicle-framework/core/VELK_Event_Output.h"
#include "vehicle-framework/core/VELK_Output.h"

// Between engine and gearbox. Each frame it opens or closes, by itself from engine speed,
// throttle and road speed or from the player's pedal; each physics step it passes the engine's
// torque on, less the open share.
class VELK_Clutch : public VELK_Component {
public:
    // While set the per-frame step is skipped.
    bool overrideClutch = false;
    // 1 fully open (no torque passes), 0 fully closed.
    float clutchInput = 1.0f;
    float clutchInputRaw = 1.0f;
    float clutchInputRaw2 = 1.0f;
    // A quarter of the smoothing time, seconds.
    float clutchInertia = 0.125f;
    bool automaticClutch = true;
    bool forceToNeutralWhileShifting = true;
    bool forceToNeutralWhileHandbraking = true;
    float engageRPM = 1000.0f;
    float receivedTorqueAsNM = 0.0f;
    float producedTorqueAsNM = 0.0f;
    VELK_Event_Output outputEvent;
    VELK_Output output;
    float velocity = 0.0f;
    float clutchInputRawOld = 0.0f;

    static void DeclareMethods(engine::MethodTable& table);

    // Bound to the engine's output in the vehicle's data.
    void ReceiveOutput(const VELK_Output& received);
    void OverrideInput(float targetInput);
    void Reload();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
