#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

Rigidbody::Rigidbody() = default;
Rigidbody::Rigidbody(const Rigidbody& other) : Component(other) {}
Rigidbody::~Rigidbody() = default;
void Rigidbody::SetMass(float kilograms) {
    mass_ = kilograms;
}
void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
}
void Rigidbody::SetIsKinematic(bool value) {
    kinematic_ = value;
}
void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints_ = value;
}
Vector3 Rigidbody::velocity() const {
    return velocity_;
}
void Rigidbody::SetVelocity(const Vector3& value) {
    velocity_ = value;
}
Vector3 Rigidbody::angularVelocity() const {
    return angularVelocity_;
}
void Rigidbody::SetAngularVelocity(const Vector3& value) {
    angularVelocity_ = value;
}
Vector3 Rigidbody::centerOfMass() const {
    return centerOfMass_;
}
void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
}
Vector3 Rigidbody::worldCenterOfMass() const {
    return transform().TransformPoint(centerOfMass_);
}
Vector3 Rigidbody::inertiaTensor() const {
    return inertia_;
}
void Rigidbody::SetInertiaTensor(const Vector3& m) {
    inertia_ = m;
}
Quaternion Rigidbody::inertiaTensorRotation() const {
    return inertiaRotation_;
}
void Rigidbody::ResetInertiaTensor() {}
bool Rigidbody::IsSleeping() const {
    return false;
}
void Rigidbody::Sleep() {}
void Rigidbody::WakeUp() {}
void Rigidbody::AddForce(const Vector3&, ForceMode) {}
void Rigidbody::AddRelativeForce(const Vector3&, ForceMode) {}
void Rigidbody::AddTorque(const Vector3&, ForceMode) {}
void Rigidbody::AddRelativeTorque(const Vector3&, ForceMode) {}
void Rigidbody::AddForceAtPosition(const Vector3&, const Vector3&, ForceMode) {}
Vector3 Rigidbody::GetPointVelocity(const Vector3&) const {
    return velocity_;
}
void Rigidbody::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    substeps_ = {speedThreshold, stepsBelow, stepsAbove};
}
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}

}  // namespace engine
