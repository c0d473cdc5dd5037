#pragma once

// A bare Bullet world for the benchmarks' "library alone" side: the world, the shapes and bodies
// it owns, and a way to add a body. Bodies leave the world before they are freed.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

struct BareBulletWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareBulletWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;
    ~BareBulletWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    btRigidBody* AddBody(btCollisionShape* shape, const btVector3& position, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        states.push_back(std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), position)));
        btRigidBody::btRigidBodyConstructionInfo info(mass, states.back().get(), shape, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    btRigidBody* AddBox(const btVector3& half, const btVector3& position, float mass) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        return AddBody(shapes.back().get(), position, mass);
    }
};
