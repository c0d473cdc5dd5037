#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_Axle;
class VELK_Axles;
class VELK_WheelCollider;

namespace engine {
class Rigidbody;
}

// The driver aids. Each physics step they read the wheels' smoothed slips and act through the
// wheels' per-step requests (extra brake, traction cut, brake cut) or on the body directly:
// stability control, traction control, anti-lock brakes, the steering, traction and angular-drag
// helpers, the drift-angle limiter and, when the preset asks for it, drift assistance. The
// preset switches the aids and clamps the helper strengths; the input part toggles them.
class VELK_Stability : public VELK_Component {
public:
    // Taken when the part starts: axles added later join the lists but not front or rear.
    engine::Ref<VELK_Axles> AxleManager;
    engine::Ref<VELK_Axle> frontAxle;
    engine::Ref<VELK_Axle> rearAxle;
    // The controller's axles by role, refreshed from it every physics step.
    std::vector<engine::Ref<VELK_Axle>> poweredAxles;
    std::vector<engine::Ref<VELK_Axle>> steeringAxles;
    std::vector<engine::Ref<VELK_Axle>> brakedAxles;

    bool ABS = true;
    bool ESP = true;
    bool TCS = true;
    float engageABSThreshold = 0.35f;
    float engageESPThreshold = 0.5f;
    float engageTCSThreshold = 0.35f;
    float ABSIntensity = 1.0f;
    float ESPIntensity = 0.5f;
    float TCSIntensity = 1.0f;
    // Whether each aid acted in the last physics step.
    bool ABSEngaged = false;
    bool ESPEngaged = false;
    bool TCSEngaged = false;

    bool steeringHelper = true;
    bool tractionHelper = true;
    bool angularDragHelper = false;
    bool driftAngleLimiter = false;
    // Degrees.
    float maxDriftAngle = 30.0f;
    float driftAngleCorrectionFactor = 3.0f;
    float steerHelperStrength = 0.1f;
    float tractionHelperStrength = 0.1f;
    float angularDragHelperStrength = 0.1f;

    // Last slide angle the traction helper measured (radians) and the yaw rate it read (rad/s).
    float angle = 0.0f;
    float angularVelo = 0.0f;

    void Reload();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void TakeAxles(VELK_CarController& car);
    void UpdateESP();
    void UpdateTCS(const VELK_CarController& car);
    void UpdateABS();
    void SteerHelper(VELK_CarController& car, engine::Rigidbody& rigid);
    void TractionHelper(VELK_CarController& car, engine::Rigidbody& rigid);
    void AngularDragHelper(const VELK_CarController& car, engine::Rigidbody& rigid);
    void LimitDriftAngle(engine::Rigidbody& rigid);
    void Drift(VELK_CarController& car, engine::Rigidbody& rigid);
    // The preset in force asks for drift assistance; never logs, it is read every step.
    bool PresetDriftMode(const VELK_CarController& car);
};
