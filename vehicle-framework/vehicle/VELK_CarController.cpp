#include "vehicle-framework/vehicle/VELK_CarController.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/addons/VELK_Particles.h"
#include "vehicle-framework/audio/VELK_Audio.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_SafeDivide.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_AI.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_Clutch.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_Nos.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WakeCheck.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

float VELK_CarController::absoluteSpeed() const {
    return std::abs(speed);
}

void VELK_CarController::SetCanControl(bool state) {
    canControl = state;
}

void VELK_CarController::StartEngine() {
    SetEngine(true);
}

void VELK_CarController::KillEngine() {
    SetEngine(false);
}

void VELK_CarController::SetEngine(bool state) {
    if (VELK_Engine* enginePart = Engine()) enginePart->SetRunning(state);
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

    if (VELK_Stability* stability = Stability()) {
        stability->ABS = behavior->ABS;
        stability->ESP = behavior->ESP;
        stability->TCS = behavior->TCS;
        stability->steeringHelper = behavior->steeringHelper;
        stability->tractionHelper = behavior->tractionHelper;
        stability->angularDragHelper = behavior->angularDragHelper;
        // Clamped, so a strength written right after spawning survives inside the range.
        stability->steerHelperStrength =
            engine::Clamp(stability->steerHelperStrength, behavior->steeringHelperStrengthMinimum,
                          behavior->steeringHelperStrengthMaximum);
        stability->tractionHelperStrength = engine::Clamp(stability->tractionHelperStrength,
                                                          behavior->tractionHelperStrengthMinimum,
                                                          behavior->tractionHelperStrengthMaximum);
        stability->angularDragHelperStrength =
            engine::Clamp(stability->angularDragHelperStrength, behavior->angularDragHelperMinimum,
                          behavior->angularDragHelperMaximum);
    }

    if (VELK_Input* input = Inputs()) {
        input->steeringCurve = behavior->steeringCurve;
        input->steeringLimiter = behavior->limitSteering;
        input->counterSteering = behavior->counterSteering;
        input->counterSteerFactor =
            engine::Clamp(input->counterSteerFactor, behavior->counterSteeringMinimum,
                          behavior->counterSteeringMaximum);
        input->ResetInputs();
    }

    VELK_Axles* axles = AxleManager();
    if (axles && axles->Axles().size() >= 2) {
        for (const engine::Ref<VELK_Axle>& listed : axles->Axles()) {
            VELK_Axle* axle = listed.Get();
            if (!axle) continue;
            axle->antirollForce = std::max(axle->antirollForce, behavior->antiRollMinimum);
            axle->steerSpeed = engine::Clamp(axle->steerSpeed, behavior->steeringSpeedMinimum,
                                             behavior->steeringSpeedMaximum);
            for (VELK_WheelCollider* wheel :
                 {axle->leftWheelCollider.Get(), axle->rightWheelCollider.Get()}) {
                if (wheel) ApplyBehaviorFrictions(*wheel, *behavior);
            }
        }
    }

    if (VELK_Gearbox* gearbox = Gearbox()) {
        gearbox->shiftThreshold = behavior->gearShiftingThreshold;
        gearbox->shiftingTime =
            engine::Clamp(gearbox->shiftingTime, behavior->gearShiftingDelayMinimum,
                          behavior->gearShiftingDelayMaximum);
    }

    if (VELK_Differential* differential = Differential())
        differential->differentialType = behavior->differentialType;
}

void VELK_CarController::ApplyBehaviorFrictions(VELK_WheelCollider& wheel,
                                                const VELK_Settings::BehaviorType& b) {
    wheel.driftMode = b.driftMode;
    if (wheel.transform().LocalPosition().z > 0.0f) {
        wheel.SetFrictionCurvesForward(b.forwardExtremumSlip_F, b.forwardExtremumValue_F,
                                       b.forwardAsymptoteSlip_F, b.forwardAsymptoteValue_F);
        wheel.SetFrictionCurvesSideways(b.sidewaysExtremumSlip_F, b.sidewaysExtremumValue_F,
                                        b.sidewaysAsymptoteSlip_F, b.sidewaysAsymptoteValue_F);
    } else {
        wheel.SetFrictionCurvesForward(b.forwardExtremumSlip_R, b.forwardExtremumValue_R,
                                       b.forwardAsymptoteSlip_R, b.forwardAsymptoteValue_R);
        wheel.SetFrictionCurvesSideways(b.sidewaysExtremumSlip_R, b.sidewaysExtremumValue_R,
                                        b.sidewaysAsymptoteSlip_R, b.sidewaysAsymptoteValue_R);
    }
}

bool VELK_CarController::IsGrounded() {
    VELK_Axles* axles = AxleManager();
    if (!axles) return false;
    for (const engine::Ref<VELK_Axle>& axle : axles->Axles()) {
        if (axle && axle->isGrounded) return true;
    }
    return false;
}

void VELK_CarController::OnWheelDeflated() {
    if (VELK_Audio* audio = Audio()) audio->DeflateWheel();
}

void VELK_CarController::OnWheelInflated() {
    if (VELK_Audio* audio = Audio()) audio->InflateWheel();
}

bool VELK_CarController::HasAIDriver() {
    VELK_OtherAddons* addons = OtherAddonsManager();
    return addons && addons->AI();
}

bool VELK_CarController::HasStrayAIDriver() {
    return GetComponentInChildren<VELK_AI>(true) != nullptr;
}

void VELK_CarController::OnEnable() {
    if (!VELK_SceneManager::Listens() && !reportedNoSceneManager_) {
        engine::LogWarning(
            *this,
            fmt::format(
                "Vehicle {} woke before any VELK_SceneManager exists, so no scene manager lists it "
                "and it is neither the player vehicle nor followed by the camera. Create the scene "
                "manager (VELK_SceneManager::Instance()) before the vehicle.",
                name()));
        reportedNoSceneManager_ = true;
    }
    // A vehicle with an AI driver is announced by the driver. One whose driver has no holder to
    // sit on (so it is switched off) is still an AI car: it never takes the player's place.
    if (!HasAIDriver()) {
        if (HasStrayAIDriver())
            VELK_Events::Event_OnVELKAISpawned(this);
        else
            VELK_Events::Event_OnVELKSpawned(this);
    }
    behaviorChanged_.token = VELK_Events::OnBehaviorChanged.Subscribe([this] { CheckBehavior(); });
    CheckBehavior();
    ResetVehicle();
}

void VELK_CarController::OnStart() {
    VELK_WakeCheck::Check(*this);
}

void VELK_CarController::OnDisable() {
    if (!HasAIDriver()) {
        if (HasStrayAIDriver())
            VELK_Events::Event_OnVELKAIDestroyed(this);
        else
            VELK_Events::Event_OnVELKDestroyed(this);
    }
    behaviorChanged_.token.Reset();
}

namespace {

// Mean of an axle input over the axles of one role; 0 without any.
float MeanOf(const std::vector<engine::Ref<VELK_Axle>>& axles, float VELK_Axle::*input) {
    float sum = 0.0f;
    int count = 0;
    for (const engine::Ref<VELK_Axle>& axle : axles) {
        if (const VELK_Axle* a = axle.Get()) {
            sum += a->*input;
            ++count;
        }
    }
    return sum / static_cast<float>(engine::Clamp(count, 1, 20));
}

}  // namespace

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

    VELK_Engine* enginePart = Engine();
    VELK_Clutch* clutchPart = Clutch();
    VELK_Gearbox* gearboxPart = Gearbox();
    VELK_Differential* differentialPart = Differential();

    // Vehicle inputs: each is taken again from its parts every frame.
    fuelInput_V = 0.0f;
    throttleInput_V = 0.0f;
    brakeInput_V = 0.0f;
    steerInput_V = 0.0f;
    handbrakeInput_V = 0.0f;
    clutchInput_V = 0.0f;
    gearInput_V = 0.0f;
    nosInput_V = 0.0f;
    if (enginePart) fuelInput_V = enginePart->fuelInput;
    throttleInput_V = MeanOf(PoweredAxles(), &VELK_Axle::throttleInput);
    brakeInput_V = MeanOf(BrakedAxles(), &VELK_Axle::brakeInput);
    steerInput_V = MeanOf(SteeredAxles(), &VELK_Axle::steerInput);
    handbrakeInput_V = MeanOf(HandbrakedAxles(), &VELK_Axle::handbrakeInput);
    if (clutchPart) clutchInput_V = clutchPart->clutchInput;
    if (gearboxPart) gearInput_V = gearboxPart->gearInput;
    if (VELK_OtherAddons* addons = OtherAddonsManager()) {
        if (const VELK_Nos* nos = addons->Nos(); nos && nos->nosInUse) nosInput_V = 1.0f;
    }
    if (const VELK_Lights* lights = Lights()) {
        lowBeamLights = lights->lowBeamHeadlights;
        highBeamLights = lights->highBeamHeadlights;
        indicatorsLeftLights = lights->indicatorsLeft;
        indicatorsRightLights = lights->indicatorsRight;
        indicatorsAllLights = lights->indicatorsAll;
    }
    if (VELK_Axle* front = FrontAxle()) steerAngle = front->steerAngle;

    // Drivetrain.
    if (enginePart) {
        engineStarting = enginePart->engineStarting;
        engineRunning = enginePart->engineRunning;
        engineRPM = enginePart->engineRPM;
        minEngineRPM = enginePart->minEngineRPM;
        maxEngineRPM = enginePart->maxEngineRPM;
    }
    if (gearboxPart) {
        currentGear = gearboxPart->currentGear;
        // Without ratios there is no current or top ratio to mirror.
        const std::vector<float>& ratios = gearboxPart->gearRatios;
        if (!ratios.empty()) {
            const int top = static_cast<int>(ratios.size()) - 1;
            currentGearRatio = ratios[static_cast<std::size_t>(engine::Clamp(currentGear, 0, top))];
            lastGearRatio = ratios.back();
        }
        direction = gearboxPart->reverseGearEngaged ? -1 : 1;
        shiftingNow = gearboxPart->shiftingNow;
        reversingNow = gearboxPart->reverseGearEngaged;
    }
    if (differentialPart) differentialRatio = differentialPart->finalDriveRatio;

    // Driven wheels: mean |rpm| and mean radius over the powered axles' wheel parts; tiny sums
    // are used as they are.
    float wheelRPM = 0.0f;
    float wheelRadius = 0.0f;
    const std::vector<engine::Ref<VELK_Axle>>& powered = PoweredAxles();
    VELK_Axle::ForEachWheel(powered, [&](VELK_Axle&, VELK_WheelCollider& wheel) {
        const engine::WheelCollider* collider = wheel.WheelCollider();
        if (!collider || !collider->enabled()) return;
        wheelRPM += std::abs(collider->rpm());
        wheelRadius += collider->radius;
    });
    const float wheelCount =
        static_cast<float>(engine::Clamp(2 * static_cast<int>(powered.size()), 1, 40));
    if (wheelRPM > 0.1f) wheelRPM /= wheelCount;
    if (wheelRadius >= 0.1f) wheelRadius /= wheelCount;

    if (engine::Rigidbody* rigid = Rigid())
        speed = transform().InverseTransformDirection(rigid->velocity()).z * 3.6f;

    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    wheelRPM2Speed = kTwoPi * wheelRadius * wheelRPM * 60.0f / 1000.0f;
    tractionWheelRPM2EngineRPM =
        wheelRPM * differentialRatio * currentGearRatio * (1.0f - clutchInput_V) * gearInput_V;
    targetWheelSpeedForCurrentGear =
        VELK_SafeDivide(VELK_SafeDivide(engineRPM, currentGearRatio), differentialRatio) * kTwoPi *
        wheelRadius * 60.0f / 1000.0f;
    maximumSpeed =
        kTwoPi * wheelRadius *
        (VELK_SafeDivide(VELK_SafeDivide(maxEngineRPM, lastGearRatio), differentialRatio) * 60.0f /
         1000.0f);

    if (enginePart) producedEngineTorque = enginePart->producedTorqueAsNM;
    if (gearboxPart) producedGearboxTorque = gearboxPart->producedTorqueAsNM;
    if (differentialPart) producedDifferentialTorque = differentialPart->producedTorqueAsNM;
}

void VELK_CarController::OnContactBegin(const engine::Contact& contact) {
    VELK_Events::Event_OnVELKCollision(this, contact);
    if (VELK_Damage* damage = Damage()) damage->OnCollision(contact);
    if (VELK_Particles* particles = Particles()) particles->OnCollision(contact);
    if (VELK_Audio* audio = Audio()) audio->OnCollision(contact);
}

void VELK_CarController::OnContactStay(const engine::Contact& contact) {
    VELK_Events::Event_OnVELKCollision(this, contact);
    if (VELK_Particles* particles = Particles()) particles->OnCollisionStay(contact);
}

void VELK_CarController::OnContactEnd(const engine::Contact& contact) {
    if (VELK_Particles* particles = Particles()) particles->OnCollisionExit(contact);
}
