#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class WheelSystem;

// The rigid-body simulation the loop steps (Bullet underneath). Each fixed step the Runtime calls,
// in order: the components' physics-step hooks, then Prepare (transforms written by game code,
// accumulated forces, damping, then the wheels), Simulate (one simulation
// step, poses written back) and Report (contact and trigger hooks). The Runtime owns it; creating
// one resets the Physics settings.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Prepare(float dt);
    void Simulate(float dt);
    void Report();

    // Brings colliders, bodies and joints changed since the last step into the simulation and
    // carries transforms written by game code into it (the queries call this).
    void SyncTransforms();

    // The wheel colliders, stepped at the end of Prepare.
    WheelSystem& Wheels();

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
