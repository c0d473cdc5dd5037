#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/IStepParticipant.h"
#include "engine/physics/WheelSolver.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class WheelCollider;

// Steps every enabled wheel collider of the physics world, from the world's pre-simulation hook:
// one cast per wheel, then the wheels of each body solved together, bodies in id order and their
// wheels in id order, so that a run is reproducible. Exists while any wheel is enabled.
class WheelSystem : public IStepParticipant {
public:
    static void Add(WheelCollider& wheel);
    static void Remove(WheelCollider& wheel);

    void OnPreSimulate(float dt) override;

    ~WheelSystem() override;

private:
    struct Entry {
        std::uint64_t bodyId;
        std::uint64_t wheelId;
        Rigidbody* body;
        WheelCollider* wheel;
    };

    explicit WheelSystem(PhysicsWorld& world);
    void StepBody(Rigidbody& body, std::size_t first, std::size_t last, float dt);
    void ComputeSprungMasses(Rigidbody& body, std::size_t first, std::size_t last);
    void Cast(Rigidbody& body, WheelCollider& wheel, WheelSolverWheel& solver);

    PhysicsWorld* world_;
    std::vector<WheelCollider*> wheels_;
    // Per-step working lists, kept to avoid allocating every step.
    std::vector<Entry> entries_;
    std::vector<WheelSolverBody> bodies_;
    std::vector<Rigidbody*> bodyRefs_;
    std::vector<WheelSolverWheel> solverWheels_;
    std::vector<double> xs_, zs_, shares_;
};

}  // namespace engine
