#include "vehicle-framework/addons/VELK_DetachablePart.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

engine::ConfigurableJoint* VELK_DetachablePart::Joint() {
    if (!joint) joint = GetComponent<engine::ConfigurableJoint>();
    return joint.Get();
}

void VELK_DetachablePart::SetJoint(engine::ConfigurableJoint* value) {
    joint = value;
}

engine::Rigidbody* VELK_DetachablePart::Rigid() {
    if (!rigid) rigid = GetComponent<engine::Rigidbody>();
    return rigid.Get();
}

void VELK_DetachablePart::OnCreate() {
    VELK_Component::OnCreate();
    orgStrength = strength;

    partColliders.clear();
    const int vehicleLayer =
        VELKSettings() ? engine::Physics::NameToLayer(VELKSettings()->VELKLayer) : -1;
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) {
        partColliders.emplace_back(collider);
        // The part must not collide with the body it hangs on.
        if (vehicleLayer >= 0) collider->excludeLayers |= 1u << vehicleLayer;
    }

    if (engine::Rigidbody* body = Rigid(); body && COM)
        body->SetCenterOfMass(transform().InverseTransformPoint(COM->Position()));

    if (engine::ConfigurableJoint* j = Joint()) {
        GetJointProperties();
        if (lockAtStart) VELK_Joint::LockPart(*j);
    } else {
        engine::LogWarning(*this,
                           fmt::format("Configurable Joint not found for {}!", object().Name()));
        SetEnabled(false);
    }
}

void VELK_DetachablePart::GetJointProperties() {
    jointProperties = VELK_Joint();
    if (const engine::ConfigurableJoint* j = Joint()) jointProperties.GetProperties(*j);
}

void VELK_DetachablePart::OnImpact(float impulse) {
    if (!enabled() || broken) return;
    strength = std::max(strength - 5.0f * impulse, 0.0f);
    CheckJoint();
}

void VELK_DetachablePart::CheckJoint() {
    if (broken) return;
    engine::ConfigurableJoint* j = Joint();
    if (isDetachable && strength <= static_cast<float>(detachPoint)) {
        if (!j) return;
        broken = true;
        VELK_Joint::LoosePart(*j);
        transform().SetParent(nullptr, true);
        StartRoutine(DisablePart(deactiveAfterSeconds));
    } else if (strength <= static_cast<float>(loosePoint) && j) {
        j->angularXMotion = jointProperties.jointMotionAngularX;
        j->angularYMotion = jointProperties.jointMotionAngularY;
        j->angularZMotion = jointProperties.jointMotionAngularZ;
        j->xMotion = jointProperties.jointMotionX;
        j->yMotion = jointProperties.jointMotionY;
        j->zMotion = jointProperties.jointMotionZ;
    }
}

engine::Routine VELK_DetachablePart::DisablePart(float delay) {
    co_await engine::Seconds(delay);
    if (broken) object().SetActive(false);
}

void VELK_DetachablePart::OnFrame() {
    if (broken || strength > static_cast<float>(loosePoint)) return;
    const engine::Vector3 torque = addTorqueAfterLoose;
    if (glm::dot(torque, torque) < 1e-10f) return;
    engine::Rigidbody* body = Rigid();
    if (!body) return;
    const float forward = transform().InverseTransformDirection(body->velocity()).z;
    body->AddRelativeTorque(torque * forward);
}

void VELK_DetachablePart::OnRepair() {
    // A part that never had a joint has no authored place to go back to.
    if (!jointProperties.captured) return;
    strength = orgStrength;
    broken = false;
    engine::ConfigurableJoint* j = Joint();
    if (!j) {
        j = object().AddComponent<engine::ConfigurableJoint>();
        joint = j;
    }
    jointProperties.SetProperties(*j);
    VELK_Joint::LockPart(*j);
    if (!object().ActiveSelf()) object().SetActive(true);
    if (object().ActiveInHierarchy()) StartRoutine(Fix());
}

engine::Routine VELK_DetachablePart::Fix() {
    co_await engine::NextPhysicsStep();
    if (engine::Rigidbody* body = Rigid())
        body->interpolation = engine::RigidbodyInterpolation::Interpolate;
    co_await engine::NextPhysicsStep();
    if (engine::Rigidbody* body = Rigid())
        body->interpolation = engine::RigidbodyInterpolation::None;
}

void VELK_DetachablePart::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(joint);
    map.Remap(rigid);
    map.Remap(COM);
    for (engine::Ref<engine::Collider>& collider : partColliders) map.Remap(collider);
    jointProperties.RemapReferences(map);
}
