#pragma once

#include <string>

namespace engine {

// How the values of two touching materials combine. When the two sides ask for different modes,
// the one listed later wins (Average < Minimum < Multiply < Maximum).
enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface values of a collider, shared between colliders through std::shared_ptr. A collider
// without one uses the defaults below.
class PhysicsMaterial {
public:
    // For logs and object names only.
    std::string name;
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    static float Combine(float a, PhysicsMaterialCombine modeA, float b,
                         PhysicsMaterialCombine modeB);
};

}  // namespace engine
