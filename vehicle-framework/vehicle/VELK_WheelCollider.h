#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "vehicle-framework/core/VELK_Component.h"
#include "vehicle-framework/vehicle/VELK_SkidmarksManager.h"

class VELK_Axle;

// The vehicle part on an engine wheel collider's object, and the only way torque, braking,
// steering and tyre grip reach it. During a physics step the axle and the driving aids add torque
// and cuts; the wheel's own step applies and clears them, finds the ground under it, sets the
// collider's friction from that ground, feeds the skid marks and the skid sound. Each frame it
// places the visible wheel on the collider with spin, steering, offset, camber and caster.
//
// It owns the collider's friction: its own curves are written back every step with the ground's
// stiffness, so a curve written straight into the collider after the wheel started lasts one
// step; change grip through SetFrictionCurvesForward / SetFrictionCurvesSideways.
class VELK_WheelCollider : public VELK_Component {
public:
    engine::Ref<engine::WheelCollider> _wheelCollider;
    // The axle that owns this wheel; written by it at the start of each of its physics steps.
    engine::Ref<VELK_Axle> connectedAxle;
    engine::WheelHit wheelHit;
    bool alignWheels = true;
    bool isGrounded = false;
    bool isSkidding = false;
    // Into the ground-material table.
    int groundIndex = 0;
    // Accumulated during the current physics step.
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float handbrakeInput = 0.0f;
    // The visible wheel; at start it is replaced by a pivot object that carries it.
    engine::Ref<engine::Transform> wheelModel;
    // Skid-mark width, metres.
    float width = 0.25f;
    // Spin of the model, degrees.
    float wheelRotation = 0.0f;
    float camber = 0.0f;
    float caster = 0.0f;
    // Sideways offset of the model, metres.
    float offset = 0.0f;
    // Smoothed mean of the absolute forward and sideways slips.
    float totalSlip = 0.0f;
    float wheelSlipAmountSideways = 0.0f;
    float wheelSlipAmountForward = 0.0f;
    // Change of the suspension load since the previous step.
    float bumpForce = 0.0f;
    float oldForce = 0.0f;
    bool drawSkid = true;
    // This wheel's previous section in its ground's mark mesh; -1 when the chain is broken.
    int lastSkidmark = -1;
    // What the skid-mark manager keeps of this wheel's chain.
    VELK_SkidmarksManager::Chain skidmarkChain;
    engine::WheelFrictionCurve forwardFrictionCurve;
    engine::WheelFrictionCurve sidewaysFrictionCurve;
    // The curves drift mode works from.
    engine::WheelFrictionCurve forwardFrictionCurve_Def;
    engine::WheelFrictionCurve sidewaysFrictionCurve_Def;
    engine::Ref<engine::AudioSource> skidAudioSource;
    // The ground's sound and volume last used.
    std::shared_ptr<engine::AudioClip> skidClip;
    float skidVolume = 0.0f;
    // Asked for by the driving aids for the next step.
    float cutTractionTCS = 0.0f;
    float cutBrakeABS = 0.0f;
    bool deflated = false;
    float deflatedRadiusMultiplier = 0.8f;
    float deflatedStiffnessMultiplier = 0.5f;
    // The inflated radius, remembered at the first deflation.
    float defRadius = -1.0f;
    bool driftMode = false;
    float minForwardStiffnessForDrift = 0.75f;
    float maxForwardStiffnessForDrift = 1.25f;
    float minSidewaysStiffnessForDrift = 0.45f;
    float maxSidewaysStiffnessForDrift = 1.0f;
    // Drift amount from the lateral speed and the forward slip.
    float sqrVel = 0.0f;

    // The engine collider on this object, looked up again while missing.
    engine::WheelCollider* WheelCollider();

    // Each acts only while the engine collider is enabled.
    void AddMotorTorque(float torque);
    void AddBrakeTorque(float torque);
    void AddHandbrakeTorque(float torque);
    void CutTractionTCS(float cut);
    void CutBrakeABS(float cut);
    // Steering in degrees from the axle: the wheel on the inside of the turn steers more.
    void ApplySteering(float steering);
    // Both the curve and drift mode's base, stiffness 0 (the ground gives it each step).
    void SetFrictionCurvesForward(float extremumSlip, float extremumValue, float asymptoteSlip,
                                  float asymptoteValue);
    void SetFrictionCurvesSideways(float extremumSlip, float extremumValue, float asymptoteSlip,
                                   float asymptoteValue);
    // A flat tyre stays flat until inflated; each does nothing the second time.
    void Deflate();
    void Inflate();
    // Run-time state back to rest, on enable and disable; the curves and a flat tyre stay.
    void Reload();
    // Places this object on the model and sizes the collider to it.
    void AlignWheel();

    // Left of the parent's centre (local x below 0).
    bool IsLeft() const;

    void ResetPart() override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void ApplyMotorTorque(engine::WheelCollider& collider);
    void ApplyBrakeTorque(engine::WheelCollider& collider);
    void GroundMaterial(engine::WheelCollider& collider);
    void TerrainGround();
    // False when the step stops here (no axle known yet).
    bool Frictions(engine::WheelCollider& collider,
                   const VELK_GroundMaterials::GroundMaterialFrictions& ground);
    void Drift();
    void SkidMarks(const VELK_GroundMaterials::GroundMaterialFrictions& ground);
    void Audio(const VELK_GroundMaterials::GroundMaterialFrictions& ground);
    void WheelAlign();
};
