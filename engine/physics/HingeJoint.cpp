#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/constants.hpp>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {

constexpr float kDegrees = 180.0f / glm::pi<float>();

}  // namespace

Quaternion HingeJoint::LocalFrameRotation() const {
    // Bullet hinges turn about their frames' z.
    return FromToRotation(Vector3(0.0f, 0.0f, 1.0f), axis);
}

float HingeJoint::angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    return hinge ? hinge->getHingeAngle() * kDegrees : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(const Frames& f) {
    return std::make_unique<btHingeConstraint>(*f.bodyA, *f.bodyB,
                                               ToBullet(f.positionA, f.rotationA),
                                               ToBullet(f.positionB, f.rotationB), false);
}

void HingeJoint::ApplySettings() {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    if (!hinge) return;
    if (useLimits)
        hinge->setLimit(std::min(limits.min, limits.max) / kDegrees,
                        std::max(limits.min, limits.max) / kDegrees);
    else
        hinge->setLimit(1.0f, -1.0f);
}

}  // namespace engine
