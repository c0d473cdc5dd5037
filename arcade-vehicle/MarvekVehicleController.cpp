#include "arcade-vehicle/MarvekVehicleController.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "arcade-vehicle/GearSystem.h"
#include "arcade-vehicle/InputManager_MVX.h"
#include "arcade-vehicle/Skidmarks.h"
#include "arcade-vehicle/WheelSkid.h"
#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Tevrin {

using engine::Vector3;

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;

// A ratio against an authored scale that may be 0 (MaxSpeed): 0 rather than a NaN or infinity.
float Ratio(float value, float scale) {
    return scale != 0.0f ? value / scale : 0.0f;
}

// The change of the forward speed by a brake-like term: never more than the speed itself, so a
// long step stops the car instead of sending it back.
void SlowForwardSpeed(engine::Rigidbody& body, const Vector3& forward, float amount,
                      float maxSpeed) {
    const Vector3 velocity = body.velocity();
    const float vf = glm::dot(velocity, forward);
    float delta = engine::Clamp(amount * std::min(std::abs(vf), 1.0f), -maxSpeed, maxSpeed);
    delta = std::min(delta, std::abs(vf));
    if (vf > 0.0f)
        body.SetVelocity(velocity - forward * delta);
    else
        body.SetVelocity(velocity + forward * delta);
}

}  // namespace

void MarvekVehicleController::SetGroundedProperty(bool value) {
    if (value == tempGroundedProperty) return;
    tempGroundedProperty = value;
    if (value) {
        engine::LogInfo(*this, "Grounded");
        VehicleEvents.OnGrounded.Invoke();
    } else {
        engine::LogInfo(*this, "Take off");
        VehicleEvents.OnTakeOff.Invoke();
    }
}

const char* MarvekVehicleController::MissingReference() const {
    if (!rb) return "rb";
    for (const auto& hardPoint : HardPoints)
        if (!hardPoint) return "HardPoints";
    if (Wheels.size() < 4) return "Wheels";
    for (std::size_t i = 0; i < 4; ++i) {
        if (!Wheels[i] || Wheels[i]->ChildCount() == 0) return "Wheels";
    }
    if (!CenterOfMass_air) return "CenterOfMass_air";
    if (!VehicleBody) return "VehicleBody";
    return nullptr;
}

bool MarvekVehicleController::CheckReferences() {
    if (const char* missing = MissingReference()) {
        engine::LogError(*this, fmt::format("{}: {} is missing.", ToString(), missing));
        SetEnabled(false);
        return false;
    }
    return true;
}

float MarvekVehicleController::SteeringLimit(float wheelBase, float track) {
    return std::atan2(2.0f * wheelBase, track) * kRadToDeg;
}

void MarvekVehicleController::AckermannAngles(float wheelBase, float track, float maxTurnAngle,
                                              float s, float& left, float& right) {
    left = right = 0.0f;
    if (s == 0.0f) return;
    const float radius = wheelBase / std::tan(maxTurnAngle * kDegToRad);
    // atan2 keeps the inner wheel on its side of 90° even for a radius inside the track.
    const float outer = std::atan2(wheelBase, radius + track / 2.0f) * kRadToDeg * s;
    const float inner = std::atan2(wheelBase, radius - track / 2.0f) * kRadToDeg * s;
    if (s > 0.0f) {
        left = outer;
        right = inner;
    } else {
        left = inner;
        right = outer;
    }
}

void MarvekVehicleController::OnCreate() {
    if (!inputManager) inputManager = GetComponent<InputManager_MVX>();
    if (!inputManager) {
        engine::LogError(*this, "Input Manager is missing.");
        SetEnabled(false);
        return;
    }
    rb = GetComponent<engine::Rigidbody>();
    if (!CheckReferences()) return;

    // Geometry is checked before anything is built, so a rejected car leaves nothing behind.
    const float base = glm::distance(Wheels[0]->Position(), Wheels[2]->Position());
    const float track = glm::distance(Wheels[0]->Position(), Wheels[1]->Position());
    const float radius = base / std::tan(MaxTurnAngle * kDegToRad);
    if (!(radius > track / 2.0f)) {
        engine::LogError(
            *this,
            fmt::format(
                "{}: MaxTurnAngle {:.1f} is beyond the steering limit {:.1f} of its wheelbase and "
                "track.",
                ToString(), MaxTurnAngle, SteeringLimit(base, track)));
        SetEnabled(false);
        return;
    }

    Skidmarks* marks = nullptr;
    if (SkidMarkController) {
        engine::SceneObject* markObject = engine::Instantiate(*SkidMarkController);
        marks = markObject ? markObject->GetComponent<Skidmarks>() : nullptr;
        if (marks) marks->SkidmarkWidth = skidmarkWidth;
    }

    CanDrive = true;
    CanAccelerate = true;
    lastVelocity = Vector3(0.0f);

    for (std::size_t i = 0; i < 4; ++i) {
        engine::Transform& wheel = *Wheels[i];
        const Vector3 local = wheel.LocalPosition();
        HardPoints[i]->SetLocalPosition(Vector3(local.x, 0.0f, local.z));
        wheelSkids[i] = nullptr;
        if (!WheelSkid) continue;
        engine::SceneObject* effect = engine::Instantiate(*WheelSkid, wheel.GetChild(0));
        Tevrin::WheelSkid* skid = effect ? effect->GetComponent<Tevrin::WheelSkid>() : nullptr;
        if (!skid) continue;
        wheelSkids[i] = skid;
        skid->setWheelSkidvalues_Start(marks, wheelRadius);
    }

    MaxSpringDistance = wheelRadius +
                        std::abs(Wheels[0]->LocalPosition().y - HardPoints[0]->LocalPosition().y) +
                        0.1f;
    wheelBase = base;
    rearTrack = track;
    GearSystem = GetComponent<Tevrin::GearSystem>();
}

void MarvekVehicleController::OnStart() {
    if (!CheckReferences()) return;
    Vector3 sum(0.0f);
    for (const auto& hardPoint : HardPoints) sum += hardPoint->LocalPosition();
    CentreOfMass_ground = sum / 4.0f;
    rb->SetCenterOfMass(CentreOfMass_ground);
}

void MarvekVehicleController::OnFrame() {
    if (!CanDrive) {
        steerInput = 0.0f;
        accelerationInput = 0.0f;
        handbrakeInput = 1.0f;
        return;
    }
    const InputManager_MVX* input = inputManager.Get();
    if (!input) return;
    steerInput = input->SteerInput;
    accelerationInput = CanAccelerate ? input->AccelerationInput : 0.0f;
    handbrakeInput = input->HandbrakeInput;
}

void MarvekVehicleController::OnPhysicsStep() {
    if (!CheckReferences()) return;
    engine::Rigidbody& body = *rb;
    engine::Transform& t = transform();

    localVehicleVelocity = t.InverseTransformDirection(body.velocity());
    driftAngle =
        std::abs(engine::Angle(t.Forward(), engine::ProjectOnPlane(body.velocity(), t.Up())));

    AckermannSteering(steerInput);

    suspensionForce.fill(0.0f);
    for (int i = 0; i < 4; ++i) {
        engine::Transform& hardPoint = *HardPoints[static_cast<std::size_t>(i)];
        const bool hit = AddSuspensionForce_2(hardPoint.Position(), i);
        if (hit) ++NumberOfGroundedWheels;
        const engine::RaycastHit& record = wheelHits[static_cast<std::size_t>(i)];
        tireVisual(hit, *Wheels[static_cast<std::size_t>(i)], hardPoint, record.distance, i);
        if (Tevrin::WheelSkid* skid = wheelSkids[static_cast<std::size_t>(i)].Get())
            skid->setWheelSkidvalues_Update(skidTotal[static_cast<std::size_t>(i)], record.point,
                                            record.normal);
    }

    vehicleIsGrounded = NumberOfGroundedWheels > 1;
    float mean = 0.0f;
    for (float f : suspensionForce) mean += f;
    suspensionForce.fill(mean / 4.0f);

    const Vector3 airCentre = CenterOfMass_air->LocalPosition();
    if (!vehicleIsGrounded) {
        if (body.centerOfMass() != airCentre) body.SetCenterOfMass(airCentre);
        body.angularDrag = airAngularDrag;
    } else {
        AddAcceleration(accelerationInput);
        AddRollingResistance();
        brakeLogic(handbrakeInput);
        bodyAnimation();
        if (body.centerOfMass() != CentreOfMass_ground) body.SetCenterOfMass(CentreOfMass_ground);
        body.angularDrag = 1.0f;
        body.AddForce(-t.Up() * DownForce * body.mass());
    }

    for (int i = 0; i < 4; ++i) {
        const std::size_t w = static_cast<std::size_t>(i);
        float factor = 1.0f;
        if (i >= 2 && handbrakeInput > 0.1f && driftAngle < maxDriftAngle) factor = driftFactor;
        AddLateralFriction_2(HardPoints[w]->Position(), *Wheels[w], wheelHits[w], vehicleIsGrounded,
                             factor, suspensionForce[w], i);
    }

    NumberOfGroundedWheels = 0;
    if (vehicleIsGrounded != GroundedProperty()) SetGroundedProperty(vehicleIsGrounded);
}

bool MarvekVehicleController::AddSuspensionForce_2(const Vector3& hardPoint, int wheelIndex) {
    const std::size_t i = static_cast<std::size_t>(wheelIndex);
    engine::Rigidbody& body = *rb;
    const Vector3 up = transform().Up();
    const float length = MaxSpringDistance;
    const float r = wheelRadius;
    const float dt = engine::Time::DeltaTime();

    engine::RaycastHit& hit = wheelHits[i];
    if (!engine::Physics::SphereCast(hardPoint + up * r, r, -up, hit, length,
                                     engine::Physics::AllLayers,
                                     engine::QueryTriggerInteraction::Ignore)) {
        return false;
    }

    const float d = hit.distance;
    const float compression = engine::Clamp01((length + 0.1f - d) / (length - r - 0.1f));
    const float previous = offset_Prev[i];
    offset_Prev[i] = compression;

    const float upSpeed = glm::dot(body.GetPointVelocity(hit.point), up);
    float damping = 0.0f;
    if (compression >= 0.3f && dt > 0.0f) {
        damping = springDamper * (compression - previous) / dt;
        if (compression > 0.6f && compression > previous && upSpeed < 10.0f) damping *= 10.0f;
        const float limit = std::abs(upSpeed) * body.mass() / 4.0f / dt;
        damping = engine::Clamp(damping, -limit, limit);
        if (length + 0.1f - d < 0.1f) damping = 0.0f;
    }

    const float force = compression * compression * springForce + damping;
    suspensionForce[i] = force;
    body.AddForceAtPosition(engine::Project(hit.normal, up) * force, hardPoint);
    return true;
}

void MarvekVehicleController::AckermannSteering(float steer) {
    float left = 0.0f;
    float right = 0.0f;
    AckermannAngles(wheelBase, rearTrack, MaxTurnAngle, steer, left, right);

    const engine::Transform& t = transform();
    if (localVehicleVelocity.z > 0.0f && AutoCounterSteer &&
        std::abs(localVehicleVelocity.x) > 1.0f) {
        const float counter =
            engine::SignedAngle(t.Forward(), rb->velocity() + t.Forward(), t.Up());
        left = engine::Clamp(left + counter, -70.0f, 70.0f);
        right = engine::Clamp(right + counter, -70.0f, 70.0f);
    }
    ackermennLeftAngle = left;
    ackermennRightAngle = right;

    const float factor = turnCurve.Evaluate(Ratio(localVehicleVelocity.z, MaxSpeed));
    Wheels[0]->SetLocalRotation(engine::Euler(Vector3(0.0f, left * factor, 0.0f)));
    Wheels[1]->SetLocalRotation(engine::Euler(Vector3(0.0f, right * factor, 0.0f)));
}

void MarvekVehicleController::AddAcceleration(float input) {
    engine::Rigidbody& body = *rb;
    const engine::Transform& t = transform();
    const float dt = engine::Time::DeltaTime();
    const float vz = localVehicleVelocity.z;

    const float incline = InclineAccelerationCurve.Evaluate(
        engine::Angle(t.Up(), Vector3(0.0f, 1.0f, 0.0f)) / 180.0f);
    const float e = incline * input;
    const float speedRatio = std::abs(Ratio(vz, MaxSpeed));
    float delta = 0.0f;
    if ((e > 0.0f && vz < 0.0f) || (e < 0.0f && vz > 0.0f)) {
        // Against the motion the gain grows with speed and ignores the acceleration curve.
        delta = dt * e * Acceleration * (1.0f + speedRatio);
    } else {
        delta = AccelerationCurve.Evaluate(speedRatio) *
                engine::Clamp(Acceleration * e * dt, -MaxSpeed, MaxSpeed);
    }
    if (handbrakeInput < 0.1f && vz < MaxSpeed)
        body.SetVelocity(body.velocity() + t.Forward() * delta);
}

void MarvekVehicleController::AddRollingResistance() {
    if (accelerationInput != 0.0f) return;
    SlowForwardSpeed(*rb, transform().Forward(), RollingResistance * engine::Time::DeltaTime(),
                     MaxSpeed);
}

void MarvekVehicleController::brakeLogic(float brake) {
    SlowForwardSpeed(*rb, transform().Forward(),
                     brakeAcceleration * brake * engine::Time::DeltaTime(), MaxSpeed);
}

void MarvekVehicleController::bodyAnimation() {
    const engine::Rigidbody& body = *rb;
    const engine::Transform& t = transform();
    const float dt = engine::Time::DeltaTime();
    const Vector3 velocity = body.velocity();
    Vector3 acceleration(0.0f);
    if (dt > 0.0f)
        acceleration = t.InverseTransformDirection(
            engine::ProjectOnPlane((velocity - lastVelocity) / dt, t.Up()));
    lastVelocity = velocity;
    const float pitch = engine::Clamp(acceleration.z / -10.0f, -forwardBodyTilt, forwardBodyTilt);
    const float roll = engine::Clamp(acceleration.x / 5.0f, -sidewaysBodyTilt, sidewaysBodyTilt);
    engine::Transform& visual = *VehicleBody;
    visual.SetLocalRotation(
        engine::Slerp(visual.LocalRotation(), engine::Euler(Vector3(pitch, 0.0f, roll)), 0.1f));
}

void MarvekVehicleController::tireVisual(bool grounded, engine::Transform& wheel,
                                         engine::Transform& hardPoint, float hitDistance,
                                         int wheelIndex) {
    const std::size_t i = static_cast<std::size_t>(wheelIndex);
    const engine::Rigidbody& body = *rb;
    const float r = wheelRadius;
    const float length = MaxSpringDistance;
    const float dt = engine::Time::DeltaTime();

    const Vector3 anchor = hardPoint.LocalPosition();
    const Vector3 target = anchor + Vector3(0.0f, grounded ? r - hitDistance : r - length, 0.0f);
    const Vector3 start(anchor.x, wheel.LocalPosition().y, anchor.z);
    Vector3 placed;
    if (grounded) {
        placed = offset_Prev[i] > 0.3f ? target : engine::Lerp(start, target, 0.1f);
        placed.y = std::min(placed.y, anchor.y + r + maxWheelTravel - length);
    } else {
        placed = engine::Lerp(start, target, 0.05f);
    }
    wheel.SetLocalPosition(placed);

    const float v = glm::dot(body.GetPointVelocity(hardPoint.Position()), wheel.Forward());
    const float roll = Ratio(dt * v, r) * kRadToDeg;
    const float maxSpin = Ratio(dt * (v < 0.0f ? -MaxSpeed : MaxSpeed), r) * kRadToDeg;
    engine::Transform& model = *wheel.GetChild(0);
    float spin = 0.0f;
    if (handbrakeInput > 0.1f) {
        spin = 0.0f;
    } else if (std::abs(accelerationInput) > 0.1f) {
        model.RotateAround(wheel.Position(), wheel.Right(), maxSpin * 0.5f);
        spin = maxSpin;
    } else {
        model.RotateAround(wheel.Position(), wheel.Right(), roll);
        spin = roll;
    }

    // The model keeps only its spin about its own axle.
    model.SetLocalPosition(Vector3(0.0f));
    const engine::Quaternion q = model.LocalRotation();
    const engine::Quaternion spinOnly(q.w, q.x, 0.0f, 0.0f);
    const float norm = glm::length(spinOnly);
    model.SetLocalRotation(norm > 0.0f ? spinOnly / norm : engine::IdentityRotation());

    forwardSlip[i] = std::abs(engine::Clamp(Ratio(spin - roll, maxSpin), -1.0f, 1.0f));

    if (grounded) {
        const float target = (forwardSlip[i] + slipCoeff[i]) * 0.5f;
        skidTotal[i] = engine::MoveTowards(skidTotal[i], target, 0.05f);
    } else {
        skidTotal[i] = 0.0f;
    }
}

void MarvekVehicleController::AddLateralFriction_2(const Vector3& hardPoint,
                                                   engine::Transform& wheel,
                                                   const engine::RaycastHit& hit, bool grounded,
                                                   float factor, float suspension, int wheelIndex) {
    if (!grounded) return;
    const std::size_t i = static_cast<std::size_t>(wheelIndex);
    engine::Rigidbody& body = *rb;
    const engine::Transform& t = transform();
    const float dt = engine::Time::DeltaTime();
    const float mass = body.mass();
    const Vector3 gravity = engine::Physics::gravity();

    const Vector3 local = wheel.InverseTransformDirection(body.GetPointVelocity(hardPoint));
    const float s = local.x;
    const float f = local.z;
    slipCoeff[i] = std::abs(s) / (std::abs(s) + std::max(std::abs(f), 0.1f));

    // No more than stops the wheel's sideways motion in one step, nor more than the car's weight.
    const Vector3 sideways = wheel.Right() * s;
    const Vector3 onGround =
        engine::IsZeroVector(hit.normal) ? sideways : engine::ProjectOnPlane(sideways, hit.normal);
    const float bound =
        dt > 0.0f ? std::min(glm::length(onGround) / dt * mass / 4.0f, -gravity.y * mass) : 0.0f;

    const Vector3 direction = std::abs(s) > 1e-5f ? engine::Normalized(sideways) : Vector3(0.0f);
    Vector3 friction = -direction * FrictionCoefficient * suspension *
                       sideFrictionCurve.Evaluate(slipCoeff[i]) *
                       forwardFrictionCurve.Evaluate(std::abs(Ratio(f, MaxSpeed)));
    const float size = glm::length(friction);
    if (size > bound) friction *= bound / size;

    // A quarter of the weight's slope components per wheel, against the slide.
    const float incline = engine::Angle(t.Up(), Vector3(0.0f, 1.0f, 0.0f));
    const Vector3 weight = Vector3(0.0f, gravity.y * mass / 4.0f, 0.0f);
    Vector3 across(0.0f);
    Vector3 along(0.0f);
    if (incline <= slopeSlideAngle) {
        across = -engine::Project(weight, t.Right());
        along = -engine::Project(weight, t.Forward());
    }

    body.AddForceAtPosition(friction * factor + across, hardPoint);
    if (handbrakeInput > 0.0f || glm::length(localVehicleVelocity) < 0.1f) body.AddForce(along);
}

void MarvekVehicleController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(inputManager);
    map.Remap(CenterOfMass_air);
    map.Remap(VehicleBody);
    for (auto& hardPoint : HardPoints) map.Remap(hardPoint);
    for (auto& wheel : Wheels) map.Remap(wheel);
    map.Remap(rb);
    map.Remap(GearSystem);
    for (auto& skid : wheelSkids) map.Remap(skid);
    VehicleEvents.OnTakeOff.Remap(map);
    VehicleEvents.OnGrounded.Remap(map);
    VehicleEvents.OnGearChange.Remap(map);
}

}  // namespace Tevrin
