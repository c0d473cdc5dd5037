#include "engine/physics/ConfigurableJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

Quaternion ConfigurableJoint::LocalFrameRotation() const {
    return IdentityRotation();
}
std::unique_ptr<btTypedConstraint> ConfigurableJoint::Build(const Frames&) {
    return nullptr;
}
void ConfigurableJoint::ApplySettings() {}
void ConfigurableJoint::AfterStep() {}
bool ConfigurableJoint::FramesChanged() const {
    return false;
}
void ConfigurableJoint::RememberFrames() {}

}  // namespace engine
