#include "vehicle-framework/vehicle/VELK_Differential.h"

#include <cmath>

#include "engine/core/ReferenceMap.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

void VELK_Differential::DeclareMethods(engine::MethodTable& table) {
    table.Add("ReceiveOutput", &VELK_Differential::ReceiveOutput);
}

VELK_Differential::SlipRatios VELK_Differential::Split(DifferentialType type,
                                                       float limitedSlipRatio, float leftRPM,
                                                       float rightRPM) {
    const float l = std::abs(leftRPM);
    const float r = std::abs(rightRPM);
    const float sum = l + r;
    const float s = sum == 0.0f ? 0.0f : engine::Clamp01(std::abs(l - r) / sum);
    const bool leftFaster = l >= r;

    SlipRatios ratios;
    ratios.wheelSlipRatio = s;
    float shift = 0.0f;
    switch (type) {
        case DifferentialType::Open:
            shift = s;
            break;
        case DifferentialType::Limited:
            shift = s * (1.0f - engine::Clamp01(limitedSlipRatio / 100.0f));
            ratios.wheelSlipRatio = shift;
            break;
        // Equal speeds count as the left wheel being the faster one.
        case DifferentialType::FullLocked:
            shift = 0.5f;
            break;
        case DifferentialType::Direct:
            shift = 0.0f;
            break;
    }
    ratios.left = leftFaster ? shift : -shift;
    ratios.right = -ratios.left;
    return ratios;
}

void VELK_Differential::ReceiveOutput(const VELK_Output& received) {
    if (overrideDifferential) return;
    receivedTorqueAsNM = received.NM;
}

void VELK_Differential::OverrideDifferential(float targetOutputLeft, float targetOutputRight) {
    outputLeft = targetOutputLeft;
    outputRight = targetOutputRight;
    producedTorqueAsNM = outputLeft + outputRight;
    if (VELK_Axle* axle = connectedAxle.Get()) {
        axle->isPower = true;
        axle->ReceiveOutput(outputLeft, outputRight);
    }
}

void VELK_Differential::Reload() {
    producedTorqueAsNM = 0.0f;
    leftWheelRPM = 0.0f;
    rightWheelRPM = 0.0f;
    wheelSlipRatio = 0.0f;
    leftWheelSlipRatio = 0.0f;
    rightWheelSlipRatio = 0.0f;
    outputLeft = 0.0f;
    outputRight = 0.0f;
}

void VELK_Differential::OnPhysicsStep() {
    if (overrideDifferential) return;
    VELK_Axle* axle = connectedAxle.Get();
    if (!axle) return;

    // A wheel part that is missing, inactive or disabled stands still.
    auto speed = [](const engine::Ref<VELK_WheelCollider>& part) {
        VELK_WheelCollider* wheel = part.Get();
        if (!wheel || !wheel->IsActiveAndEnabled()) return 0.0f;
        const engine::WheelCollider* collider = wheel->WheelCollider();
        return collider ? std::abs(collider->rpm()) : 0.0f;
    };
    leftWheelRPM = speed(axle->leftWheelCollider);
    rightWheelRPM = speed(axle->rightWheelCollider);

    const SlipRatios ratios =
        Split(differentialType, limitedSlipRatio, leftWheelRPM, rightWheelRPM);
    wheelSlipRatio = ratios.wheelSlipRatio;
    leftWheelSlipRatio = ratios.left;
    rightWheelSlipRatio = ratios.right;

    producedTorqueAsNM = receivedTorqueAsNM * finalDriveRatio;
    outputLeft = producedTorqueAsNM * (0.5f - leftWheelSlipRatio);
    outputRight = producedTorqueAsNM * (0.5f - rightWheelSlipRatio);

    axle->isPower = true;
    axle->ReceiveOutput(outputLeft, outputRight);
}

void VELK_Differential::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(connectedAxle);
}

void VELK_Differential::RegisterPart(VELK_CarController& carController) {
    carController._differential = this;
}

void VELK_Differential::ResetPart() {
    Reload();
}
