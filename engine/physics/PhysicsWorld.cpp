#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Prepare(float) {}
void PhysicsWorld::Simulate(float) {}
void PhysicsWorld::Report() {}

}  // namespace engine
