#pragma once

// The vector and rotation types of the whole project. GLM underneath; our axis conventions
// (x right, y up, z forward, positive yaw turns +z towards +x) live in Conventions.h.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline Quaternion IdentityRotation() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace engine
