#pragma once

#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_Component.h"
#include "vehicle-framework/core/VELK_DifferentialType.h"
#include "vehicle-framework/core/VELK_Output.h"

class VELK_Axle;

// Takes the gearbox's torque, multiplies it by the final drive and splits it between the two
// wheels of its axle by its type and by how differently they turn: the faster wheel gets less.
// A vehicle has one per driven axle.
class VELK_Differential : public VELK_Component {
public:
    using DifferentialType = VELK_DifferentialType;

    // What the split takes from each wheel's half, and the slip it was worked out from.
    struct SlipRatios {
        float wheelSlipRatio = 0.0f;
        float left = 0.0f;
        float right = 0.0f;
    };

    // While set the gearbox is ignored; outputs come from OverrideDifferential.
    bool overrideDifferential = false;
    DifferentialType differentialType = DifferentialType::Limited;
    // Limited: percentage by which the split is reduced.
    float limitedSlipRatio = 80.0f;
    float finalDriveRatio = 3.73f;
    float receivedTorqueAsNM = 0.0f;
    float producedTorqueAsNM = 0.0f;
    float leftWheelRPM = 0.0f;
    float rightWheelRPM = 0.0f;
    float wheelSlipRatio = 0.0f;
    float leftWheelSlipRatio = 0.0f;
    float rightWheelSlipRatio = 0.0f;
    float outputLeft = 0.0f;
    float outputRight = 0.0f;
    engine::Ref<VELK_Axle> connectedAxle;

    static void DeclareMethods(engine::MethodTable& table);

    // The split rule for two wheel speeds in rpm (their sizes count). Each wheel then gets
    // torque × (0.5 − its ratio); the two shares always add up to the whole torque.
    static SlipRatios Split(DifferentialType type, float limitedSlipRatio, float leftRPM,
                            float rightRPM);

    // Bound to the gearbox's output in the vehicle's data; ignored while overridden.
    void ReceiveOutput(const VELK_Output& received);
    void OverrideDifferential(float targetOutputLeft, float targetOutputRight);
    void Reload();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
