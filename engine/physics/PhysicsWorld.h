#pragma once

namespace engine {

// The physics simulation the loop steps. Each fixed step the Runtime calls, in order:
// the components' physics-step hooks, then Prepare (wheel colliders, pose sync), Simulate
// (the rigid-body step) and Report (contact and trigger hooks).
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Prepare(float dt);
    void Simulate(float dt);
    void Report();
};

}  // namespace engine
