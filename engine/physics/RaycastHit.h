#pragma once

#include "engine/math/Types.h"

namespace engine {

class Collider;
class Rigidbody;
class Terrain;

// What a ray or a sweep hit. For a sweep the point and normal are those of the first touch.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The body the collider belongs to; none for a static collider.
    Rigidbody* rigidbody = nullptr;
    // Set when the collider is a terrain's.
    Terrain* terrain = nullptr;
};

}  // namespace engine
