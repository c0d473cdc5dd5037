#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Conventions.h"
#include "engine/math/Types.h"

class btRigidBody;
class btTypedConstraint;

namespace engine {

class ReferenceMap;
class Rigidbody;

// Base of the joints: ties the body on this object to a connected body, or to the world when there
// is none. Anchors are in each body's local space (the connected anchor in world space when the
// joint holds to the world). Settings are read when the joint is built and again whenever one of
// them changed; the joint is built at the first step after it became enabled.
class Joint : public Component {
public:
    // Out of line, so code that adds a joint needs no Bullet header.
    Joint();
    Joint(const Joint& other);
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0.0f};
    Vector3 axis{1.0f, 0.0f, 0.0f};
    // Computed from the anchor when the joint is built, while auto-configure is on.
    Vector3 connectedAnchor{0.0f};
    bool autoConfigureConnectedAnchor = true;
    // Newtons; a step that needs more breaks the joint, which then destroys itself.
    float breakForce = Infinity;
    // Whether the two joined bodies still touch each other.
    bool enableCollision = false;

    bool broken() const { return broken_; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    // The two joint frames (x along the primary axis) in each body's centre-of-mass frame.
    struct Frames {
        btRigidBody* bodyA = nullptr;
        btRigidBody* bodyB = nullptr;  // the fixed world body when there is no connected body
        Vector3 positionA{0.0f};
        Quaternion rotationA{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 positionB{0.0f};
        Quaternion rotationB{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // The joint frame's rotation relative to this object: x along axis, y along secondary.
    virtual Quaternion LocalFrameRotation() const;
    virtual std::unique_ptr<btTypedConstraint> Build(const Frames& frames) = 0;
    // Limits and springs, pushed to the built constraint every step.
    virtual void ApplySettings() {}
    // After the step, for projection.
    virtual void AfterStep() {}
    // True when a setting that shapes the frames changed since the build.
    virtual bool FramesChanged() const;
    virtual void RememberFrames();

    btTypedConstraint* constraint() const { return constraint_.get(); }
    Rigidbody* body() const { return body_; }
    Rigidbody* connected() const { return connected_; }

private:
    friend class PhysicsWorld;

    // Builds the constraint between the two bodies (none: the world).
    void Connect(Rigidbody& body, Rigidbody* connected, float stepLength);

    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* body_ = nullptr;
    Rigidbody* connected_ = nullptr;
    bool registered_ = false;
    bool broken_ = false;
    bool reportedMissingBody_ = false;
    // What the frames were built from.
    Vector3 builtAnchor_{0.0f}, builtAxis_{0.0f}, builtConnectedAnchor_{0.0f};
    bool builtAuto_ = true;
    float builtBreakForce_ = 0.0f;
    bool builtCollision_ = false;
};

}  // namespace engine
