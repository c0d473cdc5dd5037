#pragma once

namespace engine {

// Something that must act on bodies inside the physics step, before the simulation: the wheel
// colliders. Registered with PhysicsWorld::AddStepParticipant; called from Prepare after the
// accumulated forces and the damping were applied. Forces a participant adds to a body in there
// act at once (its next read of the body's velocity sees them); gravity is added by the simulation
// afterwards.
class IStepParticipant {
public:
    virtual ~IStepParticipant() = default;
    virtual void OnPreSimulate(float dt) = 0;
};

}  // namespace engine
