#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "vehicle-framework/core/VELK_AudioSource.h"
#include "vehicle-framework/core/VELK_GetBounds.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WakeCheck.h"

using engine::Clamp01;
using engine::Vector3;

namespace {

engine::WheelFrictionCurve Curve(float extremumSlip, float extremumValue, float asymptoteSlip,
                                 float asymptoteValue) {
    return engine::WheelFrictionCurve{extremumSlip, extremumValue, asymptoteSlip, asymptoteValue,
                                      0.0f};
}

// The collider when it exists and is enabled: the operations other parts call act only then.
engine::WheelCollider* Enabled(engine::WheelCollider* collider) {
    return collider && collider->enabled() ? collider : nullptr;
}

// The body's velocity, zero without one.
Vector3 BodyVelocity(VELK_CarController* car) {
    const engine::Rigidbody* rigid = car ? car->Rigid() : nullptr;
    return rigid ? rigid->velocity() : Vector3(0.0f);
}

}  // namespace

engine::WheelCollider* VELK_WheelCollider::WheelCollider() {
    if (!_wheelCollider) _wheelCollider = GetComponent<engine::WheelCollider>();
    return _wheelCollider.Get();
}

void VELK_WheelCollider::AddMotorTorque(float torque) {
    if (Enabled(WheelCollider())) motorTorque += torque;
}

void VELK_WheelCollider::AddBrakeTorque(float torque) {
    if (Enabled(WheelCollider())) brakeTorque += torque;
}

void VELK_WheelCollider::AddHandbrakeTorque(float torque) {
    if (!Enabled(WheelCollider())) return;
    brakeTorque += torque;
    handbrakeInput += Clamp01(torque / 1000.0f);
}

void VELK_WheelCollider::CutTractionTCS(float cut) {
    if (Enabled(WheelCollider())) cutTractionTCS = cut;
}

void VELK_WheelCollider::CutBrakeABS(float cut) {
    if (Enabled(WheelCollider())) cutBrakeABS = cut;
}

bool VELK_WheelCollider::IsLeft() const {
    return transform().LocalPosition().x < 0.0f;
}

void VELK_WheelCollider::ApplySteering(float steering) {
    engine::WheelCollider* collider = Enabled(WheelCollider());
    if (!collider) return;
    if (steering == 0.0f) {
        collider->steerAngle = 0.0f;
        return;
    }
    // Ackermann: the inside wheel turns on the tighter circle.
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f * 2.55f;
    const bool inside = (steering > 0.0f) != IsLeft();
    collider->steerAngle = steering * kDegrees * (inside ? 25.906507f : 20.695452f);
}

void VELK_WheelCollider::SetFrictionCurvesForward(float extremumSlip, float extremumValue,
                                                  float asymptoteSlip, float asymptoteValue) {
    forwardFrictionCurve = Curve(extremumSlip, extremumValue, asymptoteSlip, asymptoteValue);
    forwardFrictionCurve_Def = forwardFrictionCurve;
}

void VELK_WheelCollider::SetFrictionCurvesSideways(float extremumSlip, float extremumValue,
                                                   float asymptoteSlip, float asymptoteValue) {
    sidewaysFrictionCurve = Curve(extremumSlip, extremumValue, asymptoteSlip, asymptoteValue);
    sidewaysFrictionCurve_Def = sidewaysFrictionCurve;
}

void VELK_WheelCollider::Deflate() {
    engine::WheelCollider* collider = Enabled(WheelCollider());
    if (!collider || deflated) return;
    deflated = true;
    if (defRadius == -1.0f) defRadius = collider->radius;
    collider->radius = deflatedRadiusMultiplier * defRadius;
    VELK_CarController* car = CarController();
    if (engine::Rigidbody* rigid = car ? car->Rigid() : nullptr) {
        rigid->AddForceAtPosition(
            transform().Right() * engine::Random::Global().Range(-1.0f, 1.0f) * 25.0f,
            transform().Position(), engine::ForceMode::Acceleration);
    }
    if (car) car->OnWheelDeflated();
}

void VELK_WheelCollider::Inflate() {
    engine::WheelCollider* collider = Enabled(WheelCollider());
    if (!collider || !deflated) return;
    deflated = false;
    if (defRadius != -1.0f) collider->radius = defRadius;
    if (VELK_CarController* car = CarController()) car->OnWheelInflated();
}

void VELK_WheelCollider::Reload() {
    static_cast<VELK_WheelColliderRunState&>(*this) = {};
}

void VELK_WheelCollider::AlignWheel() {
    engine::WheelCollider* collider = Enabled(WheelCollider());
    engine::Transform* model = wheelModel.Get();
    if (!collider || !model) return;
    VELK_CarController* car = CarController();
    const float scaleY = (car ? car->transform() : transform().Root()).LocalScale().y;
    transform().SetPosition(VELK_GetBounds::GetBoundsCenter(*model));
    transform().SetPosition(transform().Position() +
                            transform().Up() * collider->suspensionDistance * scaleY *
                                (1.0f - collider->suspensionSpring.targetPosition));
    collider->radius = VELK_GetBounds::MaxBoundsExtent(*model) / scaleY;
}

void VELK_WheelCollider::OnCreate() {
    VELK_Component::OnCreate();
    if (!wheelModel) {
        VELK_CarController* car = CarController();
        engine::LogError(
            *this,
            fmt::format(
                "Vehicle {}, {}: Wheel model is not selected for {}. Disabling this wheelcollider. "
                "(A wheel part checks its model when it wakes: set wheelModel before that, "
                "building "
                "the car between Runtime::BeginBatch and EndBatch.)",
                car ? car->name() : std::string("(none)"), VELK_WakeCheck::PathOf(object()),
                name()));
        SetEnabled(false);
    }
}

void VELK_WheelCollider::OnStart() {
    engine::WheelCollider* collider = WheelCollider();
    if (!collider) return;
    VELK_CarController* car = CarController();
    engine::Rigidbody* rigid = car ? car->Rigid() : nullptr;
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();

    if (settings && settings->useFixedWheelColliders && rigid) {
        collider->mass = rigid->mass() / 25.0f;
        collider->ConfigureVehicleSubsteps(5.0f, 9, 6);
    }

    forwardFrictionCurve = collider->forwardFriction;
    forwardFrictionCurve_Def = collider->forwardFriction;
    sidewaysFrictionCurve = collider->sidewaysFriction;
    sidewaysFrictionCurve_Def = collider->sidewaysFriction;

    if (car) {
        skidAudioSource = VELK_AudioSource::NewAudioSource(
            settings ? settings->audioMixer : nullptr, &car->object(), "Skid Sound AudioSource",
            5.0f, 50.0f, 0.0f, nullptr, true, true, false);
    }

    if (engine::Transform* model = wheelModel.Get()) {
        engine::SceneObject* pivot = engine::SceneObject::Create("Pivot_" + model->object().Name());
        pivot->transform().SetPositionAndRotation(VELK_GetBounds::GetBoundsCenter(*model),
                                                  transform().Rotation());
        pivot->transform().SetParent(model->Parent(), true);
        model->SetParent(&pivot->transform(), true);
        wheelModel = &pivot->transform();
    }
}

void VELK_WheelCollider::OnFrame() {
    if (alignWheels) WheelAlign();
}

void VELK_WheelCollider::WheelAlign() {
    engine::Transform* model = wheelModel.Get();
    engine::WheelCollider* collider = WheelCollider();
    if (!model || !collider) return;
    model->object().SetActive(collider->enabled());
    if (!collider->enabled()) return;

    Vector3 position;
    engine::Quaternion unused;
    collider->GetWorldPose(position, unused);
    // Kept in one turn so the angle never loses precision on a long drive.
    wheelRotation =
        engine::Repeat(wheelRotation + collider->rpm() * 6.0f * engine::Time::DeltaTime(), 360.0f);

    const engine::Transform& self = transform();
    const bool left = IsLeft();
    const Vector3 right = self.Right();
    // Spin about the axle, then the steering about the wheel's up.
    engine::Quaternion rotation =
        self.Rotation() * engine::Euler(Vector3(wheelRotation, collider->steerAngle, 0.0f));
    position += right * (left ? offset : -offset);
    rotation = engine::AngleAxis(left ? -camber : camber, self.Forward()) * rotation;
    rotation = engine::AngleAxis(left ? -caster : caster, right) * rotation;
    model->SetPositionAndRotation(position, rotation);
}

void VELK_WheelCollider::OnPhysicsStep() {
    engine::WheelCollider* collider = Enabled(WheelCollider());
    if (!collider) return;

    ApplyMotorTorque(*collider);
    ApplyBrakeTorque(*collider);
    GroundMaterial(*collider);

    const std::shared_ptr<VELK_GroundMaterials>& grounds = VELKGroundMaterials();
    if (!grounds || groundIndex < 0 || groundIndex >= static_cast<int>(grounds->frictions.size()))
        return;
    const VELK_GroundMaterials::GroundMaterialFrictions& ground =
        grounds->frictions[static_cast<std::size_t>(groundIndex)];

    if (!Frictions(*collider, ground)) return;
    SkidMarks(ground);
    Audio(ground);
}

void VELK_WheelCollider::ApplyMotorTorque(engine::WheelCollider& collider) {
    const float requested = motorTorque;
    float torque = requested;
    if (cutTractionTCS != 0.0f && std::abs(wheelSlipAmountForward) > 0.05f) {
        const float cut = std::abs(wheelSlipAmountForward) * cutTractionTCS;
        if (collider.rpm() >= 0.0f)
            torque = std::max(torque - std::max(torque * cut, 0.0f), 0.0f);
        else
            torque = std::min(torque + std::max(-torque * cut, 0.0f), 0.0f);
    }
    // Only a request clearly below zero (reverse, or the engine braking) drives backwards.
    collider.motorTorque = requested >= -1.0f ? std::max(torque, 0.0f) : std::min(torque, 0.0f);
    motorTorque = 0.0f;
    cutTractionTCS = 0.0f;
}

void VELK_WheelCollider::ApplyBrakeTorque(engine::WheelCollider& collider) {
    float torque = brakeTorque;
    if (cutBrakeABS != 0.0f) torque = std::max(torque - std::max(torque * cutBrakeABS, 0.0f), 0.0f);
    collider.brakeTorque = std::max(torque, 0.0f);
    brakeTorque = 0.0f;
    cutBrakeABS = 0.0f;
}

void VELK_WheelCollider::GroundMaterial(engine::WheelCollider& collider) {
    isGrounded = collider.GetGroundHit(wheelHit);
    if (!isGrounded || engine::IsZeroVector(wheelHit.point) || !wheelHit.collider) {
        groundIndex = 0;
        return;
    }
    const std::shared_ptr<VELK_GroundMaterials>& grounds = VELKGroundMaterials();
    if (!grounds) {
        groundIndex = 0;
        return;
    }
    const std::shared_ptr<engine::PhysicsMaterial>& material = wheelHit.collider->sharedMaterial;
    bool matched = false;
    for (std::size_t i = 0; i < grounds->frictions.size(); ++i) {
        if (grounds->frictions[i].groundMaterial == material) {
            groundIndex = static_cast<int>(i);
            matched = true;
        }
    }
    if (matched) return;

    const VELK_SceneManager* sceneManager = VELK_SceneManager::Existing();
    if (!sceneManager || !sceneManager->terrainsInitialized) {
        groundIndex = 0;
        return;
    }
    TerrainGround();
}

void VELK_WheelCollider::TerrainGround() {
    const VELK_GroundMaterials& grounds = *VELKGroundMaterials();
    const VELK_SceneManager& sceneManager = *VELK_SceneManager::Existing();
    const std::shared_ptr<engine::PhysicsMaterial>& material = wheelHit.collider->sharedMaterial;
    const Vector3 position = transform().Position();

    for (const VELK_GroundMaterials::TerrainFrictions& entry : grounds.terrainFrictions) {
        if (entry.groundMaterial != material) continue;
        // Tiles of one terrain share its material: read the one the wheel stands on.
        const VELK_SceneManager::Terrains* record = nullptr;
        for (const VELK_SceneManager::Terrains& t : sceneManager.terrains) {
            const engine::Terrain* terrain = t.terrain.Get();
            if (terrain && terrain->GetComponent<engine::TerrainCollider>() == wheelHit.collider) {
                record = &t;
                break;
            }
        }
        if (!record || !record->mTerrainData) continue;

        const Vector3 origin = record->terrain->GetPosition();
        const Vector3 size = record->mTerrainData->size;
        const float x =
            (position.x - origin.x) / size.x * static_cast<float>(record->alphamapWidth);
        const float z =
            (position.z - origin.z) / size.z * static_cast<float>(record->alphamapHeight);
        const engine::SplatWeights& weights = record->mSplatmapData;
        if (!(x >= 0.0f && z >= 0.0f && x < static_cast<float>(weights.columns) &&
              z < static_cast<float>(weights.rows)))
            continue;

        // The last painted layer wins; nothing painted leaves the ground as it was.
        const int column = static_cast<int>(x);
        const int row = static_cast<int>(z);
        const int layers = std::min(static_cast<int>(record->mNumTextures), weights.layers);
        int layer = -1;
        for (int l = 0; l < layers; ++l) {
            if (weights.At(row, column, l) > 0.0f) layer = l;
        }
        if (layer < 0 || layer >= static_cast<int>(entry.splatmapIndexes.size())) continue;
        const int mapped = entry.splatmapIndexes[static_cast<std::size_t>(layer)].index;
        if (mapped >= 0 && mapped < static_cast<int>(grounds.frictions.size()))
            groundIndex = mapped;
    }
}

bool VELK_WheelCollider::Frictions(engine::WheelCollider& collider,
                                   const VELK_GroundMaterials::GroundMaterialFrictions& ground) {
    const float k = Clamp01(engine::Time::DeltaTime() * 10.0f);
    if (isGrounded) {
        wheelSlipAmountForward = engine::Lerp(wheelSlipAmountForward, wheelHit.forwardSlip, k);
        wheelSlipAmountSideways = engine::Lerp(wheelSlipAmountSideways, wheelHit.sidewaysSlip, k);
        totalSlip = engine::Lerp(
            totalSlip, (std::abs(wheelHit.forwardSlip) + std::abs(wheelHit.sidewaysSlip)) / 2.0f,
            k);
    } else {
        wheelSlipAmountForward = engine::Lerp(wheelSlipAmountForward, 0.0f, k);
        wheelSlipAmountSideways = engine::Lerp(wheelSlipAmountSideways, 0.0f, k);
        totalSlip = engine::Lerp(totalSlip, 0.0f, k);
    }

    isSkidding = totalSlip >= ground.slip;
    forwardFrictionCurve.stiffness = ground.forwardStiffness;

    const VELK_Axle* axle = connectedAxle.Get();
    if (!axle) return false;

    sidewaysFrictionCurve.stiffness = axle->tractionHelpedSidewaysStiffness *
                                      ground.sidewaysStiffness * (1.0f - handbrakeInput / 5.0f);
    handbrakeInput = 0.0f;
    if (deflated) {
        forwardFrictionCurve.stiffness *= deflatedStiffnessMultiplier;
        sidewaysFrictionCurve.stiffness *= deflatedStiffnessMultiplier;
    }
    if (driftMode) Drift();

    collider.forwardFriction = forwardFrictionCurve;
    collider.sidewaysFriction = sidewaysFrictionCurve;
    collider.wheelDampingRate = ground.damp;
    return true;
}

void VELK_WheelCollider::Drift() {
    const Vector3 velocity = transform().InverseTransformDirection(BodyVelocity(CarController()));
    sqrVel = engine::Lerp(sqrVel, velocity.x * velocity.x / 50.0f,
                          Clamp01(engine::Time::FixedDeltaTime() * 5.0f));
    if (wheelHit.forwardSlip > 0.0f) sqrVel += std::abs(wheelHit.forwardSlip) * 0.5f;

    if (transform().LocalPosition().z < 0.0f) {
        // A rear wheel lets go at the peak but keeps pushing past it.
        forwardFrictionCurve.extremumValue =
            engine::Clamp(forwardFrictionCurve_Def.extremumValue - sqrVel,
                          minForwardStiffnessForDrift, maxForwardStiffnessForDrift);
        forwardFrictionCurve.asymptoteValue =
            engine::Clamp(forwardFrictionCurve_Def.asymptoteValue + sqrVel,
                          minForwardStiffnessForDrift, maxForwardStiffnessForDrift);
    } else {
        forwardFrictionCurve.extremumValue =
            engine::Clamp(forwardFrictionCurve_Def.extremumValue - 2.0f * sqrVel,
                          0.5f * minForwardStiffnessForDrift, maxForwardStiffnessForDrift);
        forwardFrictionCurve.asymptoteValue =
            engine::Clamp(forwardFrictionCurve_Def.asymptoteValue - 2.0f * sqrVel,
                          0.5f * minForwardStiffnessForDrift, maxForwardStiffnessForDrift);
    }
    sidewaysFrictionCurve.extremumValue =
        engine::Clamp(sidewaysFrictionCurve_Def.extremumValue - sqrVel,
                      minSidewaysStiffnessForDrift, maxSidewaysStiffnessForDrift);
    sidewaysFrictionCurve.asymptoteValue =
        engine::Clamp(sidewaysFrictionCurve_Def.asymptoteValue - sqrVel,
                      minSidewaysStiffnessForDrift, maxSidewaysStiffnessForDrift);
}

void VELK_WheelCollider::SkidMarks(const VELK_GroundMaterials::GroundMaterialFrictions& ground) {
    if (!drawSkid) return;
    const Vector3 velocity = BodyVelocity(CarController());
    // Ahead of the contact by this step's travel, where the wheel will be when the mesh shows.
    const Vector3 position = wheelHit.point + velocity * engine::Time::DeltaTime();
    const bool marking = totalSlip > ground.slip && glm::length(velocity) > 0.1f && isGrounded &&
                         !engine::IsZeroVector(wheelHit.normal) &&
                         !engine::IsZeroVector(wheelHit.point) && !engine::IsZeroVector(position) &&
                         glm::length(position) >= 0.1f;
    if (!marking) {
        lastSkidmark = -1;
        return;
    }
    lastSkidmark = VELK_SkidmarksManager::Instance()->AddSkidMark(
        position, wheelHit.normal, totalSlip - ground.slip, width, lastSkidmark, groundIndex,
        skidmarkChain);
}

void VELK_WheelCollider::Audio(const VELK_GroundMaterials::GroundMaterialFrictions& ground) {
    engine::AudioSource* source = skidAudioSource.Get();
    if (totalSlip > ground.slip) {
        skidClip = ground.groundSound;
        skidVolume = ground.volume;
        if (source) {
            if (source->clip != skidClip) {
                source->clip = skidClip;
                source->Play();
            } else if (!source->isPlaying()) {
                source->Play();
            }
            if (glm::length(BodyVelocity(CarController())) > 0.1f) {
                source->volume = skidVolume * Clamp01(totalSlip - ground.slip);
                source->pitch = 1.0f - 0.2f * Clamp01(source->volume);
            } else {
                source->volume = 0.0f;
                source->pitch = 1.0f;
            }
        }
    } else if (source) {
        source->volume = 0.0f;
        source->pitch = 1.0f;
        if (source->isPlaying()) source->Stop();
    }
    bumpForce = wheelHit.force - oldForce;
    oldForce = wheelHit.force;
}

void VELK_WheelCollider::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(_wheelCollider);
    map.Remap(connectedAxle);
    map.Remap(wheelModel);
    map.Remap(skidAudioSource);
}

void VELK_WheelCollider::ResetPart() {
    Reload();
}
