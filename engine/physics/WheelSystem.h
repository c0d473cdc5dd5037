#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/WheelSolver.h"

namespace engine {

class Rigidbody;
class WheelCollider;

// The physics world's wheel colliders, stepped from the world's Prepare after the accumulated
// forces: one cast per enabled wheel, then the wheels of each body solved together, bodies in id
// order and their wheels in id order, so that a run is reproducible.
class WheelSystem {
public:
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);
    // A body came or went: the wheels look for theirs again.
    void BodiesChanged() { ++bodyGeneration_; }

    void Step(float dt);

private:
    struct Entry {
        std::uint64_t bodyId;
        std::uint64_t wheelId;
        Rigidbody* body;
        WheelCollider* wheel;
    };

    Rigidbody* BodyOf(WheelCollider& wheel);
    void StepBody(Rigidbody& body, std::size_t first, std::size_t last, float dt);
    void ComputeSprungMasses(Rigidbody& body, std::size_t first, std::size_t last);
    void Cast(Rigidbody& body, WheelCollider& wheel, WheelSolverWheel& solver);

    std::vector<WheelCollider*> wheels_;
    bool orderDirty_ = true;
    std::uint64_t bodyGeneration_ = 1;
    // Per-step working lists, kept to avoid allocating every step.
    std::vector<Entry> entries_;
    std::vector<WheelSolverBody> bodies_;
    std::vector<Rigidbody*> bodyRefs_;
    std::vector<WheelSolverWheel> solverWheels_;
    std::vector<double> xs_, zs_, shares_;
    WheelSolver solver_;
};

}  // namespace engine
