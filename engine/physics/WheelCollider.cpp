#include "engine/physics/WheelCollider.h"

#include <numbers>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSystem.h"

namespace engine {

namespace {

WheelSystem* Wheels() {
    Runtime* rt = Runtime::Current();
    return rt ? &rt->Physics().Wheels() : nullptr;
}

}  // namespace

WheelCollider::~WheelCollider() {
    if (!state_.registered) return;
    if (WheelSystem* wheels = Wheels()) wheels->Remove(*this);
}

float WheelCollider::rpm() const {
    return state_.angularVelocity * 60.0f / (2.0f * std::numbers::pi_v<float>);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!state_.grounded) {
        hit = {};
        return false;
    }
    hit = state_.hit;
    hit.collider = state_.hitCollider.Get();
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    const float travel = state_.travelKnown
                             ? state_.travel
                             : suspensionDistance * (1.0f - suspensionSpring.targetPosition);
    position = t.TransformPoint(center) - t.Up() * travel;
    rotation = t.Rotation() * AngleAxis(steerAngle, Vector3(0.0f, 1.0f, 0.0f)) *
               AngleAxis(state_.spinAngle, Vector3(1.0f, 0.0f, 0.0f));
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return object().GetComponentInParent<Rigidbody>();
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    Rigidbody* body = attachedRigidbody();
    if (!body) {
        LogError(*this, "No Rigidbody in the parents of " + ToString());
        return;
    }
    body->ConfigureVehicleSubsteps(speedThreshold, stepsBelow, stepsAbove);
}

void WheelCollider::OnEnable() {
    if (WheelSystem* wheels = Wheels()) wheels->Add(*this);
}

void WheelCollider::OnDisable() {
    if (WheelSystem* wheels = Wheels()) wheels->Remove(*this);
    state_.grounded = false;
    state_.hit = {};
    state_.hitCollider = nullptr;
}

}  // namespace engine
