#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

float HingeJoint::angle() const {
    return 0.0f;
}
std::unique_ptr<btTypedConstraint> HingeJoint::Build(const Frames&) {
    return nullptr;
}
void HingeJoint::ApplySettings() {}

}  // namespace engine
