#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

class VELK_CarController;
class VELK_TrailerAttacher;

// A trailer: its own body and wheel colliders, hitched to a vehicle through its configurable
// joint. Unhitched it stands on its legs with the joint free; hitched the joint gets back its
// authored motions and the wheels follow the towing vehicle's throttle. Every hitch or unhitch
// starts a one-second cool-down in which no new hitch is taken.
class VELK_TruckTrailer : public VELK_GenericComponent {
public:
    class TrailerWheel {
    public:
        engine::Ref<engine::WheelCollider> wheelCollider;
        engine::Ref<engine::Transform> wheelModel;

        void Torque(float torque);
        void Brake(float torque);
    };

    // The joint's authored motions, kept while unhitched.
    class JointRestrictions {
    public:
        engine::ConfigurableJointMotion motionX = engine::ConfigurableJointMotion::Free;
        engine::ConfigurableJointMotion motionY = engine::ConfigurableJointMotion::Free;
        engine::ConfigurableJointMotion motionZ = engine::ConfigurableJointMotion::Free;
        engine::ConfigurableJointMotion angularMotionX = engine::ConfigurableJointMotion::Free;
        engine::ConfigurableJointMotion angularMotionY = engine::ConfigurableJointMotion::Free;
        engine::ConfigurableJointMotion angularMotionZ = engine::ConfigurableJointMotion::Free;

        void Get(const engine::ConfigurableJoint& joint);
        void Set(engine::ConfigurableJoint& joint) const;
        // All six free.
        static void Reset(engine::ConfigurableJoint& joint);
    };

    engine::Ref<VELK_CarController> carController;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::ConfigurableJoint> joint;
    std::vector<TrailerWheel> trailerWheels;
    engine::Ref<engine::Transform> COM;
    engine::Ref<engine::SceneObject> legs;
    bool isSleeping = false;
    // Cool-down after a hitch or an unhitch, seconds.
    float timer = 0.0f;
    engine::Ref<VELK_TrailerAttacher> attacher;
    // The joint holds a body; refreshed each physics step.
    bool attached = false;
    JointRestrictions jointRestrictions;

    // Authoring reset: the children "COM", "Wheel Models" and "Wheel Colliders" when missing, and
    // the trailer's own attacher ahead of it.
    void Reset();

    void AttachTrailer(VELK_CarController* vehicle);
    void DetachTrailer();

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void WheelAlign();
    // The joint free and no vehicle, without the cool-down or the camera.
    void Unhitch();
};
