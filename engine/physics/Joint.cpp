#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      connectedAnchor(other.connectedAnchor),
      autoConfigureConnectedAnchor(other.autoConfigureConnectedAnchor),
      breakForce(other.breakForce),
      enableCollision(other.enableCollision) {}

Joint::~Joint() {
    if (registered_)
        if (PhysicsWorld::Impl* w = World()) w->RemoveJoint(*this);
}

void Joint::OnEnable() {
    if (PhysicsWorld::Impl* w = World()) w->AddJoint(*this);
}

void Joint::OnDisable() {
    if (PhysicsWorld::Impl* w = World()) w->RemoveJoint(*this);
}

void Joint::RemapReferences(const ReferenceMap& map) {
    map.Remap(connectedBody);
}

Quaternion Joint::LocalFrameRotation() const {
    return FromToRotation(Vector3(1.0f, 0.0f, 0.0f), axis);
}

bool Joint::FramesChanged() const {
    return anchor != builtAnchor_ || axis != builtAxis_ ||
           autoConfigureConnectedAnchor != builtAuto_ ||
           (!autoConfigureConnectedAnchor && connectedAnchor != builtConnectedAnchor_) ||
           enableCollision != builtCollision_ ||
           !(breakForce == builtBreakForce_ ||
             (std::isnan(breakForce) && std::isnan(builtBreakForce_)));
}

void Joint::RememberFrames() {
    builtAnchor_ = anchor;
    builtAxis_ = axis;
    builtConnectedAnchor_ = connectedAnchor;
    builtAuto_ = autoConfigureConnectedAnchor;
    builtCollision_ = enableCollision;
    builtBreakForce_ = breakForce;
}

void Joint::Connect(Rigidbody& body, Rigidbody* connected, float stepLength) {
    const Transform& t = body.transform();
    const Vector3 worldAnchor = t.TransformPoint(anchor);
    const Quaternion worldFrame = glm::normalize(t.Rotation() * LocalFrameRotation());
    if (autoConfigureConnectedAnchor)
        connectedAnchor =
            connected ? connected->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
    const Vector3 worldConnected =
        connected ? connected->transform().TransformPoint(connectedAnchor) : connectedAnchor;

    Frames f;
    f.bodyA = body.body_.get();
    f.bodyB = connected ? connected->body_.get() : &btTypedConstraint::getFixedBody();
    const btTransform inA =
        f.bodyA->getCenterOfMassTransform().inverse() * ToBullet(worldAnchor, worldFrame);
    // The connected side's frame starts aligned with this one: the build pose is the rest pose.
    const btTransform inB =
        f.bodyB->getCenterOfMassTransform().inverse() * ToBullet(worldConnected, worldFrame);
    f.positionA = FromBullet(inA.getOrigin());
    f.rotationA = FromBullet(inA.getRotation());
    f.positionB = FromBullet(inB.getOrigin());
    f.rotationB = FromBullet(inB.getRotation());

    constraint_ = Build(f);
    if (!constraint_) return;
    const bool breakable = std::isfinite(breakForce) && breakForce >= 0.0f;
    constraint_->setBreakingImpulseThreshold(breakable ? breakForce * stepLength : SIMD_INFINITY);
    body_ = &body;
    connected_ = connected;
    RememberFrames();
    ApplySettings();
}

}  // namespace engine
