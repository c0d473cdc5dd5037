#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Degrees, about the hinge axis, from the pose the joint was built in.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
};

// A hinge about axis through anchor.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    JointLimits limits;

    // Degrees from the pose the joint was built in; 0 before it is built.
    float angle() const;

protected:
    Quaternion LocalFrameRotation() const override;
    std::unique_ptr<btTypedConstraint> Build(const Frames& frames) override;
    void ApplySettings() override;
};

}  // namespace engine
