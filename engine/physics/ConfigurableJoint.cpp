#include "engine/physics/ConfigurableJoint.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/constants.hpp>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Our rotations compose z, then x, then y. Bullet reads the angles of the inverse turn, so under
// its ZXY order it gives our Euler angles negated (a test checks this). The middle angle, x, is
// the one Bullet keeps within ±90°.
constexpr RotateOrder kOurOrder = RO_ZXY;

btGeneric6DofSpring2Constraint& Six(btTypedConstraint* c) {
    return *static_cast<btGeneric6DofSpring2Constraint*>(c);
}

// Where the joint stands along an axis, in Bullet's sense of the axis.
float Position(btGeneric6DofSpring2Constraint& c, int axis) {
    return axis < 3 ? c.getRelativePivotPosition(axis) : c.getAngle(axis - 3);
}

// A motion of one axis. A soft limit is no stop at all: past a bound, Bullet's own (implicit)
// spring pulls back towards it, which keeps the spring's meaning whatever the masses.
void SetMotion(btGeneric6DofSpring2Constraint& c, int axis, ConfigurableJointMotion motion,
               float low, float high, const SoftJointLimitSpring& soft) {
    if (low > high) std::swap(low, high);
    const bool springy = motion == ConfigurableJointMotion::Limited && soft.spring > 0.0f;
    if (!springy) {
        c.enableSpring(axis, false);
        switch (motion) {
            case ConfigurableJointMotion::Locked:
                c.setLimit(axis, 0.0f, 0.0f);
                break;
            case ConfigurableJointMotion::Limited:
                c.setLimit(axis, low, high);
                break;
            case ConfigurableJointMotion::Free:
                c.setLimit(axis, 1.0f, -1.0f);
                break;
        }
        return;
    }
    c.setLimit(axis, 1.0f, -1.0f);
    const float at = Position(c, axis);
    if (at <= high && at >= low) {
        c.enableSpring(axis, false);
        return;
    }
    c.enableSpring(axis, true);
    c.setStiffness(axis, soft.spring);
    c.setDamping(axis, std::max(soft.damper, 0.0f));
    c.setEquilibriumPoint(axis, at > high ? high : low);
}

float Radians(float degrees) {
    return degrees * glm::pi<float>() / 180.0f;
}

}  // namespace

Quaternion ConfigurableJoint::LocalFrameRotation() const {
    Vector3 x = Normalized(axis);
    if (x == Vector3(0.0f)) x = Vector3(1.0f, 0.0f, 0.0f);
    Vector3 y = secondaryAxis - x * glm::dot(secondaryAxis, x);
    if (glm::length(y) < 1e-5f) {
        y = std::abs(x.y) < 0.9f ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(0.0f, 0.0f, 1.0f);
        y = y - x * glm::dot(y, x);
    }
    y = glm::normalize(y);
    const Vector3 z = glm::cross(x, y);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

std::unique_ptr<btTypedConstraint> ConfigurableJoint::Build(const Frames& f) {
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(
        *f.bodyA, *f.bodyB, ToBullet(f.positionA, f.rotationA), ToBullet(f.positionB, f.rotationB),
        kOurOrder);
    return c;
}

void ConfigurableJoint::ApplySettings() {
    if (!constraint()) return;
    btGeneric6DofSpring2Constraint& c = Six(constraint());
    c.calculateTransforms();
    const float l = std::max(linearLimit.limit, 0.0f);
    SetMotion(c, 0, xMotion, -l, l, linearLimitSpring);
    SetMotion(c, 1, yMotion, -l, l, linearLimitSpring);
    SetMotion(c, 2, zMotion, -l, l, linearLimitSpring);
    // Bullet's angles are ours negated: mirror the x range.
    SetMotion(c, 3, angularXMotion, -Radians(highAngularXLimit.limit),
              -Radians(lowAngularXLimit.limit), angularXLimitSpring);
    const float ay = Radians(std::abs(angularYLimit.limit));
    const float az = Radians(std::abs(angularZLimit.limit));
    SetMotion(c, 4, angularYMotion, -ay, ay, angularYZLimitSpring);
    SetMotion(c, 5, angularZMotion, -az, az, angularYZLimitSpring);
}

bool ConfigurableJoint::FramesChanged() const {
    return Joint::FramesChanged() || secondaryAxis != builtSecondary_;
}

void ConfigurableJoint::RememberFrames() {
    Joint::RememberFrames();
    builtSecondary_ = secondaryAxis;
}

void ConfigurableJoint::AfterStep() {
    if (projectionMode != JointProjectionMode::PositionAndRotation || !constraint()) return;
    Rigidbody* b = body();
    if (!b || b->isKinematic()) return;
    btGeneric6DofSpring2Constraint& c = Six(constraint());
    c.calculateTransforms();
    const btTransform& a = c.getCalculatedTransformA();
    const btTransform& target = c.getCalculatedTransformB();
    btRigidBody& rb = c.getRigidBodyA();
    btTransform com = rb.getCenterOfMassTransform();
    const btTransform frameA = c.getFrameOffsetA();
    bool moved = false;

    const bool allAngularLocked = angularXMotion == ConfigurableJointMotion::Locked &&
                                  angularYMotion == ConfigurableJointMotion::Locked &&
                                  angularZMotion == ConfigurableJointMotion::Locked;
    if (allAngularLocked) {
        const float angle =
            QuaternionAngle(FromBullet(a.getRotation()), FromBullet(target.getRotation()));
        if (angle > projectionAngle) {
            // Turn the body so its frame matches the connected one, about the frame's origin.
            const btQuaternion rotation = target.getRotation() * frameA.getRotation().inverse();
            com.setRotation(rotation);
            com.setOrigin(a.getOrigin() - quatRotate(rotation, frameA.getOrigin()));
            moved = true;
        }
    }
    // Position error of the locked linear motions, in the connected frame.
    const btVector3 error = target.getBasis().transpose() * (a.getOrigin() - target.getOrigin());
    btVector3 locked(xMotion == ConfigurableJointMotion::Locked ? error.x() : 0.0f,
                     yMotion == ConfigurableJointMotion::Locked ? error.y() : 0.0f,
                     zMotion == ConfigurableJointMotion::Locked ? error.z() : 0.0f);
    if (locked.length() > projectionDistance) {
        com.setOrigin(com.getOrigin() - target.getBasis() * locked);
        moved = true;
    }
    if (moved) rb.setCenterOfMassTransform(com);
}

}  // namespace engine
