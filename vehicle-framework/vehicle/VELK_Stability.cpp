#include "vehicle-framework/vehicle/VELK_Stability.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/vehicle/VELK_AeroDynamics.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

using engine::Clamp01;
using engine::Vector3;

namespace {

float SidewaysSlip(const engine::Ref<VELK_WheelCollider>& wheel) {
    const VELK_WheelCollider* w = wheel.Get();
    return w ? w->wheelSlipAmountSideways : 0.0f;
}

float ForwardSlip(const engine::Ref<VELK_WheelCollider>& wheel) {
    const VELK_WheelCollider* w = wheel.Get();
    return w ? w->wheelSlipAmountForward : 0.0f;
}

void AddBrake(const engine::Ref<VELK_WheelCollider>& wheel, float torque) {
    if (VELK_WheelCollider* w = wheel.Get()) w->AddBrakeTorque(torque);
}

}  // namespace

void VELK_Stability::Reload() {
    ABSEngaged = false;
    ESPEngaged = false;
    TCSEngaged = false;
    angle = 0.0f;
    angularVelo = 0.0f;
}

void VELK_Stability::TakeAxles(VELK_CarController& car) {
    poweredAxles = car.PoweredAxles();
    steeringAxles = car.SteeredAxles();
    brakedAxles = car.BrakedAxles();
}

void VELK_Stability::OnStart() {
    VELK_CarController* car = CarController();
    if (!car) return;
    AxleManager = car->AxleManager();
    frontAxle = car->FrontAxle();
    rearAxle = car->RearAxle();
    TakeAxles(*car);
}

void VELK_Stability::OnPhysicsStep() {
    VELK_CarController* car = CarController();
    if (!car) return;
    TakeAxles(*car);

    // An aid switched off has not acted, whatever it did before.
    if (ESP)
        UpdateESP();
    else
        ESPEngaged = false;
    if (TCS)
        UpdateTCS(*car);
    else
        TCSEngaged = false;
    if (ABS)
        UpdateABS();
    else
        ABSEngaged = false;

    engine::Rigidbody* rigid = car->Rigid();
    if (!rigid) return;
    if (steeringHelper) SteerHelper(*car, *rigid);
    if (tractionHelper) TractionHelper(*car, *rigid);
    if (angularDragHelper) AngularDragHelper(*car, *rigid);
    if (driftAngleLimiter) LimitDriftAngle(*rigid);
    if (PresetDriftMode(*car)) Drift(*car, *rigid);
}

void VELK_Stability::UpdateESP() {
    ESPEngaged = false;
    VELK_Axle* front = frontAxle.Get();
    VELK_Axle* rear = rearAxle.Get();
    if (!AxleManager || !front || !rear) return;

    const float f =
        SidewaysSlip(front->leftWheelCollider) + SidewaysSlip(front->rightWheelCollider);
    const float r = SidewaysSlip(rear->leftWheelCollider) + SidewaysSlip(rear->rightWheelCollider);
    const bool frontSlides = std::abs(f) >= engageESPThreshold;
    const bool rearSlides = std::abs(r) >= engageESPThreshold;
    ESPEngaged = frontSlides || rearSlides;

    // Each axle is braked on the side the other axle's slide calls for.
    if (frontSlides && front->isBrake) {
        const float k = front->maxBrakeTorque * ESPIntensity * 0.1f;
        AddBrake(front->leftWheelCollider, std::max(-r, 0.0f) * k);
        AddBrake(front->rightWheelCollider, std::max(r, 0.0f) * k);
    }
    if (rearSlides && rear->isBrake) {
        const float k = rear->maxBrakeTorque * ESPIntensity * 0.1f;
        AddBrake(rear->leftWheelCollider, std::max(-f, 0.0f) * k);
        AddBrake(rear->rightWheelCollider, std::max(f, 0.0f) * k);
    }
}

void VELK_Stability::UpdateTCS(const VELK_CarController& car) {
    TCSEngaged = false;
    if (!AxleManager || poweredAxles.empty()) return;
    for (const engine::Ref<VELK_Axle>& listed : poweredAxles) {
        const VELK_Axle* axle = listed.Get();
        if (!axle) continue;
        for (const engine::Ref<VELK_WheelCollider>& ref :
             {axle->leftWheelCollider, axle->rightWheelCollider}) {
            VELK_WheelCollider* wheel = ref.Get();
            if (!wheel) continue;
            const float slip = wheel->wheelSlipAmountForward;
            const bool spinning = (car.direction == 1 && slip >= engageTCSThreshold) ||
                                  (car.direction == -1 && slip <= -engageTCSThreshold);
            if (!spinning) continue;
            wheel->CutTractionTCS(TCSIntensity);
            TCSEngaged = true;
        }
    }
}

void VELK_Stability::UpdateABS() {
    ABSEngaged = false;
    if (!AxleManager || brakedAxles.empty()) return;
    for (const engine::Ref<VELK_Axle>& listed : brakedAxles) {
        const VELK_Axle* axle = listed.Get();
        if (!axle) continue;
        for (const engine::Ref<VELK_WheelCollider>& ref :
             {axle->leftWheelCollider, axle->rightWheelCollider}) {
            VELK_WheelCollider* wheel = ref.Get();
            if (!wheel) continue;
            if (std::abs(wheel->wheelSlipAmountForward) * axle->brakeInput < engageABSThreshold)
                continue;
            wheel->CutBrakeABS(ABSIntensity);
            ABSEngaged = true;
        }
    }
}

void VELK_Stability::SteerHelper(VELK_CarController& car, engine::Rigidbody& rigid) {
    if (!car.IsGrounded() || rigid.isKinematic()) return;
    const engine::Transform& self = transform();
    const Vector3 v = self.InverseTransformDirection(rigid.velocity());
    const float lateral = v.x * (1.0f - 0.15f * steerHelperStrength);
    rigid.SetVelocity(self.TransformDirection(Vector3(lateral, v.y, v.z)));
    rigid.AddForce(self.Right() * lateral * steerHelperStrength * -0.015f,
                   engine::ForceMode::VelocityChange);

    const VELK_Axle* front = frontAxle.Get();
    if (steerHelperStrength <= 0.0f || !front) return;
    float target = 0.1f * front->steerAngle;
    if (v.z < 0.0f) target = -target;
    const float s = Clamp01(car.absoluteSpeed() / 40.0f);
    const float k = Clamp01(0.075f * steerHelperStrength);
    Vector3 spin = rigid.angularVelocity();
    spin.y = engine::Lerp(spin.y, target * s, k);
    rigid.SetAngularVelocity(spin);
}

void VELK_Stability::TractionHelper(VELK_CarController& car, engine::Rigidbody& rigid) {
    VELK_Axle* front = frontAxle.Get();
    if (!car.IsGrounded() || rigid.isKinematic() || !front) return;
    const engine::Transform& self = transform();
    const Vector3 up = self.Up();
    const Vector3 velocity = rigid.velocity();
    const Vector3 d = engine::Normalized(velocity - up * glm::dot(velocity, up));
    // Rounding may carry the sine a hair past 1.
    angle = -std::asin(engine::Clamp(glm::dot(glm::cross(self.Forward(), d), up), -1.0f, 1.0f));
    angularVelo = rigid.angularVelocity().y;
    // Steering against the slide: the front tyres let go a little, so the car turns back.
    front->tractionHelpedSidewaysStiffness =
        angle * front->steerAngle < 0.0f
            ? 1.0f - Clamp01(std::abs(angularVelo) * tractionHelperStrength)
            : 1.0f;
}

void VELK_Stability::AngularDragHelper(const VELK_CarController& car, engine::Rigidbody& rigid) {
    rigid.angularDrag = 10.0f * Clamp01(std::abs(car.speed) * angularDragHelperStrength / 1000.0f);
}

void VELK_Stability::LimitDriftAngle(engine::Rigidbody& rigid) {
    const Vector3 forward = transform().Forward();
    const Vector3 velocity = rigid.velocity();
    // Reversing straight reads about 180 degrees: only a car going forwards drifts.
    if (glm::dot(velocity, forward) <= 0.0f) return;
    const float a = engine::SignedAngle(forward, velocity, Vector3(0.0f, 1.0f, 0.0f));
    if (std::abs(a) <= maxDriftAngle) return;
    rigid.SetAngularVelocity(
        engine::Lerp(rigid.angularVelocity(), Vector3(0.0f),
                     Clamp01(engine::Time::FixedDeltaTime() * driftAngleCorrectionFactor)));
}

bool VELK_Stability::PresetDriftMode(const VELK_CarController& car) {
    // A vehicle that ignores the presets gets none of their drift forces either.
    if (car.ineffectiveBehavior) return false;
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    if (!settings || !settings->overrideBehavior) return false;
    const int index = settings->behaviorSelectedIndex;
    if (index < 0 || index >= static_cast<int>(settings->behaviorTypes.size())) return false;
    return settings->behaviorTypes[static_cast<std::size_t>(index)].driftMode;
}

void VELK_Stability::Drift(VELK_CarController& car, engine::Rigidbody& rigid) {
    float s = 0.0f;
    float f = 0.0f;
    if (const VELK_Axle* rear = rearAxle.Get()) {
        s = (SidewaysSlip(rear->leftWheelCollider) + SidewaysSlip(rear->rightWheelCollider)) / 2.0f;
        f = (ForwardSlip(rear->leftWheelCollider) + ForwardSlip(rear->rightWheelCollider)) / 2.0f;
    }
    const float q = f * std::abs(f);

    Vector3 point = transform().Position();
    if (VELK_AeroDynamics* aero = car.AeroDynamics()) {
        if (const engine::Transform* com = aero->COM()) point = com->Position();
    }

    const float direction = static_cast<float>(car.direction);
    rigid.AddTorque(car.transform().Up() * car.steerInput_P * direction,
                    engine::ForceMode::Acceleration);
    const engine::Transform& self = transform();
    rigid.AddForceAtPosition(
        self.Forward() * 3500.0f * s * s * Clamp01(std::abs(10.0f * q)) * direction, point,
        engine::ForceMode::Force);
    rigid.AddForceAtPosition(self.Right() * 1000.0f * s * std::abs(s) * direction, point,
                             engine::ForceMode::Force);
}

void VELK_Stability::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(AxleManager);
    map.Remap(frontAxle);
    map.Remap(rearAxle);
    for (auto* list : {&poweredAxles, &steeringAxles, &brakedAxles})
        for (engine::Ref<VELK_Axle>& axle : *list) map.Remap(axle);
}

void VELK_Stability::RegisterPart(VELK_CarController& carController) {
    carController._stability = this;
}

void VELK_Stability::ResetPart() {
    Reload();
}
