#include "vehicle-framework/addons/VELK_Joint.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"

void VELK_Joint::GetProperties(const engine::ConfigurableJoint& joint) {
    connectedBody = joint.connectedBody;
    anchor = joint.anchor;
    axis = joint.axis;
    jointMotionAngularX = joint.angularXMotion;
    jointMotionAngularY = joint.angularYMotion;
    jointMotionAngularZ = joint.angularZMotion;
    jointMotionX = joint.xMotion;
    jointMotionY = joint.yMotion;
    jointMotionZ = joint.zMotion;
    linearLimit = joint.linearLimit;
    lowAngularXLimit = joint.lowAngularXLimit;
    highAngularXLimit = joint.highAngularXLimit;
    angularYLimit = joint.angularYLimit;
    angularZLimit = joint.angularZLimit;
    const engine::Transform& t = joint.transform();
    orgLocalPosition = t.LocalPosition();
    orgLocalRotation = t.LocalRotation();
    orgParent = t.Parent();
    captured = true;
}

void VELK_Joint::SetProperties(engine::ConfigurableJoint& joint) const {
    engine::Transform& t = joint.transform();
    t.SetParent(orgParent.Get(), false);
    t.SetLocalPosition(orgLocalPosition);
    t.SetLocalRotation(orgLocalRotation);
    joint.connectedBody = connectedBody;
    joint.anchor = anchor;
    joint.axis = axis;
    joint.angularXMotion = jointMotionAngularX;
    joint.angularYMotion = jointMotionAngularY;
    joint.angularZMotion = jointMotionAngularZ;
    joint.xMotion = jointMotionX;
    joint.yMotion = jointMotionY;
    joint.zMotion = jointMotionZ;
    joint.linearLimit = linearLimit;
    joint.lowAngularXLimit = lowAngularXLimit;
    joint.highAngularXLimit = highAngularXLimit;
    joint.angularYLimit = angularYLimit;
    joint.angularZLimit = angularZLimit;
    joint.projectionMode = engine::JointProjectionMode::PositionAndRotation;
    joint.projectionAngle = 0.0f;
    joint.projectionDistance = 0.0f;
}

void VELK_Joint::LockPart(engine::ConfigurableJoint& joint) {
    using engine::ConfigurableJointMotion;
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion =
        ConfigurableJointMotion::Locked;
    joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
}

void VELK_Joint::LoosePart(engine::ConfigurableJoint& joint) {
    using engine::ConfigurableJointMotion;
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion =
        ConfigurableJointMotion::Free;
    joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Free;
}

void VELK_Joint::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(connectedBody);
    map.Remap(orgParent);
}
