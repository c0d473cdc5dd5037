#include "engine/physics/WheelCollider.h"

#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSystem.h"

namespace engine {

WheelCollider::~WheelCollider() {
    if (registered_.on) WheelSystem::Remove(*this);
}

float WheelCollider::rpm() const {
    return solver_.angularVelocity * 60.0f / (2.0f * std::numbers::pi_v<float>);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) {
        hit = {};
        return false;
    }
    hit = hit_;
    hit.collider = hitCollider_.Get();
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    const float travel =
        travelKnown_ ? travel_ : suspensionDistance * (1.0f - suspensionSpring.targetPosition);
    position = t.TransformPoint(center) - t.Up() * travel;
    rotation = t.Rotation() * AngleAxis(steerAngle, Vector3(0.0f, 1.0f, 0.0f)) *
               AngleAxis(spinAngle_, Vector3(1.0f, 0.0f, 0.0f));
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return object().GetComponentInParent<Rigidbody>();
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    Rigidbody* body = attachedRigidbody();
    if (!body) {
        Log::Error("No Rigidbody in the parents of " + ToString());
        return;
    }
    body->ConfigureVehicleSubsteps(speedThreshold, stepsBelow, stepsAbove);
}

void WheelCollider::OnEnable() {
    WheelSystem::Add(*this);
}

void WheelCollider::OnDisable() {
    WheelSystem::Remove(*this);
    grounded_ = false;
    hit_ = {};
    hitCollider_ = nullptr;
}

}  // namespace engine
