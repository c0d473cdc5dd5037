#include "vehicle-framework/addons/VELK_BodyTilt.h"

#include <cmath>

#include "engine/animation/ParentConstraint.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/addons/VELK_BodyTilt_Anchor.h"
#include "vehicle-framework/addons/VELK_DetachablePart.h"
#include "vehicle-framework/addons/VELK_ParentConst.h"
#include "vehicle-framework/vehicle/VELK_AeroDynamics.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

// One source, the anchor at full weight; the constrained object keeps its pose and follows.
void FollowAnchor(VELK_ParentConst& holder, engine::Transform& anchor) {
    engine::ParentConstraint* constraint = holder.ParentConstraint();
    constraint->AddSource(engine::ConstraintSource{&anchor, 1.0f});
    constraint->ActivateAndPreserveOffset();
}

// Locked to the holder as the holder is locked to the vehicle: projected, and the holder's mass
// left out of the solve.
void LockToHolder(engine::ConfigurableJoint& joint, engine::Rigidbody* holder) {
    joint.projectionAngle = 0.0f;
    joint.projectionDistance = 0.0f;
    joint.projectionMode = engine::JointProjectionMode::PositionAndRotation;
    joint.connectedMassScale = 0.0f;
    joint.connectedBody = holder;
}

// A detachable part under a new holder hangs on the holder's body, and its repair puts it back
// there rather than on the vehicle it was authored against.
void HandOver(VELK_DetachablePart& part, engine::Rigidbody* holder) {
    if (engine::ConfigurableJoint* joint = part.Joint()) LockToHolder(*joint, holder);
    if (engine::Rigidbody* body = part.Rigid())
        body->interpolation = engine::RigidbodyInterpolation::None;
    VELK_Joint& kept = part.jointProperties;
    if (!kept.captured) return;
    kept.connectedBody = holder;
    kept.orgParent = part.transform().Parent();
    kept.orgLocalPosition = part.transform().LocalPosition();
    kept.orgLocalRotation = part.transform().LocalRotation();
}

}  // namespace

VELK_BodyTilt_Anchor* VELK_BodyTilt::Anchor() {
    if (!_anchor) _anchor = GetComponentInChildren<VELK_BodyTilt_Anchor>(true);
    if (!_anchor) {
        engine::SceneObject* object = engine::SceneObject::Create("VELK_BodyTilt_Anchor");
        object->transform().SetParent(&transform(), false);
        object->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f),
                                                        engine::IdentityRotation());
        _anchor = object->AddComponent<VELK_BodyTilt_Anchor>();
    }
    VELK_CarController* car = CarController();
    if (VELK_AeroDynamics* aero = car ? car->AeroDynamics() : nullptr) {
        if (engine::Transform* com = aero->COM()) _anchor->transform().SetPosition(com->Position());
    }
    return _anchor.Get();
}

void VELK_BodyTilt::Reload() {
    currentAngle = engine::Vector2(0.0f);
    rotation = engine::IdentityRotation();
    // Only an anchor that exists: a reset on the way out must not build a new one.
    if (!_anchor) _anchor = GetComponentInChildren<VELK_BodyTilt_Anchor>(true);
    if (VELK_BodyTilt_Anchor* anchor = _anchor.Get())
        anchor->transform().SetLocalRotation(engine::IdentityRotation());
}

void VELK_BodyTilt::OnPhysicsStep() {
    VELK_CarController* car = CarController();
    float sum = 0.0f;
    int count = 0;
    if (car) {
        for (const engine::Ref<VELK_WheelCollider>& wheel : car->AllWheelColliders()) {
            if (!wheel) continue;
            sum += wheel->wheelSlipAmountSideways;
            ++count;
        }
    }
    acceleration = count > 0 ? sum / static_cast<float>(count) : 0.0f;
    const float a = acceleration * -2.0f;
    currentAngle.y = 0.0f;
    const float roll = a * tiltMultiplier;
    currentAngle.x = std::isnan(roll) ? 0.0f : engine::Clamp(roll, -maxTiltAngle, maxTiltAngle);
}

void VELK_BodyTilt::OnFrame() {
    rotation = engine::Euler(engine::Vector3(currentAngle.y, 0.0f, currentAngle.x));
    VELK_BodyTilt_Anchor* anchor = Anchor();
    if (!anchor) return;
    engine::Transform& t = anchor->transform();
    t.SetLocalRotation(
        engine::Slerp(t.LocalRotation(), rotation, engine::Time::DeltaTime() * 5.0f));
}

bool VELK_BodyTilt::CheckParentConsts() {
    VELK_BodyTilt_Anchor* anchor = Anchor();
    VELK_CarController* car = CarController();
    if (!anchor || !car) return false;
    engine::Transform& anchorTransform = anchor->transform();
    bool added = false;

    for (const engine::Ref<VELK_Component>& ref : anchor->targetComponents) {
        VELK_Component* target = ref.Get();
        if (!target || target->GetComponent<VELK_ParentConst>()) continue;
        FollowAnchor(*target->object().AddComponent<VELK_ParentConst>(), anchorTransform);
        added = true;
    }

    for (const engine::Ref<engine::Transform>& ref : anchor->targetTransforms) {
        engine::Transform* target = ref.Get();
        if (!target) continue;
        engine::Transform* parent = target->Parent();
        if (parent && parent->object().GetComponent<VELK_ParentConst>()) continue;
        engine::SceneObject* holder =
            engine::SceneObject::Create("ParentConstraint_" + target->object().Name());
        holder->transform().SetParent(&car->transform(), false);
        holder->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f),
                                                        engine::IdentityRotation());
        holder->transform().SetParent(parent, true);
        target->SetParent(&holder->transform(), true);
        FollowAnchor(*holder->AddComponent<VELK_ParentConst>(), anchorTransform);

        auto* body = holder->AddComponent<engine::Rigidbody>();
        body->interpolation = engine::RigidbodyInterpolation::Interpolate;
        auto* joint = holder->AddComponent<engine::ConfigurableJoint>();
        using engine::ConfigurableJointMotion;
        joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
        joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
            ConfigurableJointMotion::Locked;
        LockToHolder(*joint, car->Rigid());
        if (auto* part = target->object().GetComponent<VELK_DetachablePart>())
            HandOver(*part, body);
        added = true;
    }
    return added;
}

void VELK_BodyTilt::RegisterPart(VELK_CarController& carController) {
    if (VELK_OtherAddons* holder = VELK_OtherAddons::HolderFor(*this, carController))
        holder->_bodyTilt = this;
}

void VELK_BodyTilt::ResetPart() {
    Reload();
}

void VELK_BodyTilt::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(_anchor);
}
