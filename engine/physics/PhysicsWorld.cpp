#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/IStepParticipant.h"
#include "engine/physics/Physics.h"

namespace engine {

struct PhysicsWorld::Impl {
    std::vector<IStepParticipant*> participants;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    Physics::ResetSettings();
}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Prepare(float dt) {
    for (IStepParticipant* p : impl_->participants) p->OnPreSimulate(dt);
}
void PhysicsWorld::Simulate(float) {}
void PhysicsWorld::Report() {}
void PhysicsWorld::SyncTransforms() {}

void PhysicsWorld::AddStepParticipant(IStepParticipant* participant) {
    impl_->participants.push_back(participant);
}
void PhysicsWorld::RemoveStepParticipant(IStepParticipant* participant) {
    std::erase(impl_->participants, participant);
}

}  // namespace engine
