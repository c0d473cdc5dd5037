#pragma once

#include "engine/physics/Joint.h"

namespace engine {

enum class ConfigurableJointMotion { Locked, Limited, Free };
enum class JointProjectionMode { None, PositionAndRotation };

// A limit: metres for the linear one, degrees for the angular ones.
struct SoftJointLimit {
    float limit = 0.0f;
};

// Makes a limit soft: a spring (N/m or N·m/rad) and damper pulling back past it; 0 spring is hard.
struct SoftJointLimitSpring {
    float spring = 0.0f;
    float damper = 0.0f;
};

// A joint with each of its six motions locked, limited or free, in the joint frame (x along axis,
// y along secondaryAxis). The linear limit is a distance from the anchor along each limited axis;
// the x turn is limited between its low and high limits, y and z symmetrically. Rotations about
// the frame's axes compose as everywhere in the engine (z, then x, then y).
class ConfigurableJoint : public Joint {
public:
    Vector3 secondaryAxis{0.0f, 1.0f, 0.0f};

    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;

    SoftJointLimit linearLimit;
    SoftJointLimitSpring linearLimitSpring;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimitSpring angularXLimitSpring;
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    SoftJointLimitSpring angularYZLimitSpring;

    // After each step, a body that drifted from its locked motions by more than these (metres,
    // degrees) is put back.
    JointProjectionMode projectionMode = JointProjectionMode::None;
    float projectionDistance = 0.1f;
    float projectionAngle = 180.0f;

    // Kept for content; Bullet's solver has no per-joint mass scaling, so they do not act.
    float massScale = 1.0f;
    float connectedMassScale = 1.0f;

protected:
    Quaternion LocalFrameRotation() const override;
    std::unique_ptr<btTypedConstraint> Build(const Frames& frames) override;
    void ApplySettings() override;
    void AfterStep() override;
    bool FramesChanged() const override;
    void RememberFrames() override;

private:
    Vector3 builtSecondary_{0.0f};
};

}  // namespace engine
