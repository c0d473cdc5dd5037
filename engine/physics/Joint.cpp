#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/ReferenceMap.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      connectedAnchor(other.connectedAnchor),
      autoConfigureConnectedAnchor(other.autoConfigureConnectedAnchor),
      breakForce(other.breakForce),
      enableCollision(other.enableCollision) {}
Joint::~Joint() = default;
void Joint::OnEnable() {}
void Joint::OnDisable() {}
void Joint::RemapReferences(const ReferenceMap& map) {
    map.Remap(connectedBody);
}
Quaternion Joint::LocalFrameRotation() const {
    return IdentityRotation();
}
bool Joint::FramesChanged() const {
    return false;
}
void Joint::RememberFrames() {}

}  // namespace engine
