#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class ReferenceMap;
}

// A detachable part's authored joint settings and its pose on the vehicle, kept so that a loose,
// torn-off or lost joint can be put back as it was.
class VELK_Joint {
public:
    engine::Ref<engine::Rigidbody> connectedBody;
    engine::Vector3 anchor{0.0f};
    engine::Vector3 axis{1.0f, 0.0f, 0.0f};
    engine::ConfigurableJointMotion jointMotionAngularX = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion jointMotionAngularY = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion jointMotionAngularZ = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion jointMotionX = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion jointMotionY = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion jointMotionZ = engine::ConfigurableJointMotion::Free;
    engine::SoftJointLimit linearLimit;
    engine::SoftJointLimit lowAngularXLimit;
    engine::SoftJointLimit highAngularXLimit;
    engine::SoftJointLimit angularYLimit;
    engine::SoftJointLimit angularZLimit;
    engine::Vector3 orgLocalPosition{0.0f};
    engine::Quaternion orgLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Transform> orgParent;
    // Set once GetProperties has read a joint: only then is there anything to put back.
    bool captured = false;

    void GetProperties(const engine::ConfigurableJoint& joint);
    // Puts the joint's object back at its captured place and writes the captured settings, with
    // projection on so the part snaps to the locked pose.
    void SetProperties(engine::ConfigurableJoint& joint) const;

    static void LockPart(engine::ConfigurableJoint& joint);
    static void LoosePart(engine::ConfigurableJoint& joint);

    void RemapReferences(const engine::ReferenceMap& map);
};
