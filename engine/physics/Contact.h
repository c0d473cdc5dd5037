#pragma once

#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// One point of a touching pair, seen from the side that receives the contact. The normal points
// from the other collider towards this one; separation is negative when they overlap.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A touching pair of colliders as delivered to the contact hooks of one side. Pointers are valid
// for the duration of the hook.
struct Contact {
    // The other side: its collider, its body (none when static) and the object that stands for it
    // (the body's object, or the collider's when it has no body).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    SceneObject* otherObject = nullptr;
    // The other side's velocity minus this side's, both taken before the step.
    Vector3 relativeVelocity{0.0f};
    // The total impulse the step's contacts applied to this side (N·s); none on an end.
    Vector3 impulse{0.0f};
    // Empty on an end.
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
