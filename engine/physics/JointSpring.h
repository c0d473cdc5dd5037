#pragma once

namespace engine {

// A spring-damper: force per metre (or degree) from the target, force per unit of speed, and the
// target as a share of the travel (wheel suspension) or an angle (joints).
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
};

}  // namespace engine
