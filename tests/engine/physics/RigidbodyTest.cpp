#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PhysicsScene.h"

namespace {

using engine::BoxCollider;
using engine::ForceMode;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;
using testing_support::PhysicsScene;

class Bodies : public testing_support::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        engine::Physics::SetGravity(Vector3(0.0f));
    }
    // A 2 kg body with unit principal moments of 2 kg·m², at rest in empty space.
    Rigidbody* FreeBody(const Vector3& position = Vector3(0.0f)) {
        SceneObject* o = PhysicsScene::DynamicBox(position, Vector3(1.0f), 2.0f);
        auto* rb = o->GetComponent<Rigidbody>();
        rb->SetInertiaTensor(Vector3(2.0f));
        rb->angularDrag = 0.0f;
        return rb;
    }
};

TEST_F(Bodies, ForceModesChangeVelocityOverOneStep) {
    struct Case {
        ForceMode mode;
        float linear;   // Δv from 10 N-ish along x on 2 kg
        float angular;  // Δω from 1 unit about y on 2 kg·m²
    };
    const Case cases[] = {
        {ForceMode::Force, 10.0f * kStep / 2.0f, 1.0f * kStep / 2.0f},
        {ForceMode::Acceleration, 10.0f * kStep, 1.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f, 1.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = FreeBody();
        Step();  // in the world
        rb->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        rb->AddTorque({0.0f, 1.0f, 0.0f}, c.mode);
        // Accumulated, not applied, until the step.
        EXPECT_EQ(rb->velocity(), Vector3(0.0f));
        Step();
        EXPECT_NEAR(rb->velocity().x, c.linear, 1e-5f);
        EXPECT_NEAR(rb->angularVelocity().y, c.angular, 1e-5f);
        rb->object().SetActive(false);
    }
}

TEST_F(Bodies, ForceAtAPositionPushesAndTurns) {
    Rigidbody* rb = FreeBody();
    Step();
    // 1 N·s sideways at 1 m ahead of the centre: Δv = 0.5 m/s, Δω = (r × J) / I = 0.5 rad/s.
    rb->AddForceAtPosition({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(rb->velocity().x, 0.5f, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity().y, 0.5f, 1e-5f);  // +z turning towards +x: positive yaw
    // The material 1 m ahead moves at v + ω × r.
    const Vector3 ahead = rb->worldCenterOfMass() + Vector3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(rb->GetPointVelocity(ahead).x, 1.0f, 1e-4f);
}

TEST_F(Bodies, DampingFollowsOurLaw) {
    Rigidbody* rb = FreeBody();
    rb->drag = 2.0f;
    rb->angularDrag = 0.5f;
    rb->SetVelocity({10.0f, 0.0f, 0.0f});
    rb->SetAngularVelocity({0.0f, 4.0f, 0.0f});
    Step(10);
    EXPECT_NEAR(rb->velocity().x, 10.0f / std::pow(1.0f + 2.0f * kStep, 10.0f), 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 4.0f / std::pow(1.0f + 0.5f * kStep, 10.0f), 1e-4f);
}

TEST_F(Bodies, AngularVelocityIsClampedToTheMaximum) {
    Rigidbody* rb = FreeBody();
    EXPECT_FLOAT_EQ(rb->maxAngularVelocity, 7.0f);
    Step();
    rb->AddTorque({0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 7.0f, 1e-4f);
    rb->maxAngularVelocity = 20.0f;
    rb->AddTorque({0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 20.0f, 1e-3f);
}

TEST_F(Bodies, MovingTheCentreOfMassLeavesThePoseWhereItIs) {
    // A body whose only collider sits off to the side: its centre of mass follows the collider.
    SceneObject* o = SceneObject::Create("car");
    o->transform().SetPositionAndRotation({1.0f, 2.0f, 3.0f}, engine::Euler({0.0f, 30.0f, 0.0f}));
    auto* rb = o->AddComponent<Rigidbody>();
    SceneObject* shell = SceneObject::Create("shell");
    shell->transform().SetParent(&o->transform(), false);
    shell->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    shell->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
    Step();
    EXPECT_NEAR(glm::length(rb->centerOfMass() - Vector3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-5f);
    // Box moments: m(b² + c²)/12.
    EXPECT_NEAR(rb->inertiaTensor().x, (1.0f + 16.0f) / 12.0f, 1e-4f);

    const Vector3 position = o->transform().Position();
    const engine::Quaternion rotation = o->transform().Rotation();
    rb->SetCenterOfMass({0.0f, -0.5f, 0.0f});
    EXPECT_NEAR(glm::length(o->transform().Position() - position), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - o->transform().TransformPoint({0, -0.5f, 0})),
                0.0f, 1e-5f);
    Step(5);
    EXPECT_NEAR(glm::length(o->transform().Position() - position), 0.0f, 1e-5f);
    EXPECT_LT(engine::QuaternionAngle(o->transform().Rotation(), rotation), 1e-3f);
    // The inertia stays the colliders'; ResetInertiaTensor undoes a set one.
    rb->SetInertiaTensor(Vector3(5.0f));
    EXPECT_EQ(rb->inertiaTensor(), Vector3(5.0f));
    rb->ResetInertiaTensor();
    EXPECT_NEAR(rb->inertiaTensor().x, (1.0f + 16.0f) / 12.0f, 1e-4f);
}

TEST_F(Bodies, WritingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody* rb = FreeBody();
    rb->SetVelocity({0.0f, 0.0f, 5.0f});
    Step(5);
    rb->transform().SetPosition({100.0f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(rb->transform().Position().x, 100.0f, 1e-4f);
    EXPECT_NEAR(rb->transform().Position().z, 5.0f * kStep, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 100.0f, 1e-4f);
}

TEST_F(Bodies, GravityKinematicAndFrozenAxes) {
    engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
    Rigidbody* falling = FreeBody({0.0f, 0.0f, 0.0f});
    Rigidbody* floating = FreeBody({5.0f, 0.0f, 0.0f});
    floating->SetUseGravity(false);
    Rigidbody* kinematic = FreeBody({10.0f, 0.0f, 0.0f});
    kinematic->SetIsKinematic(true);
    Rigidbody* frozen = FreeBody({15.0f, 0.0f, 0.0f});
    frozen->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                           engine::RigidbodyConstraints::FreezeRotation);
    Step();
    kinematic->AddForce({100.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    frozen->AddTorque({0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    frozen->AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    Step(49);
    EXPECT_NEAR(falling->transform().Position().y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(floating->transform().Position().y, 0.0f, 1e-5f);
    EXPECT_EQ(kinematic->transform().Position(), Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_NEAR(frozen->transform().Position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(frozen->transform().Position().x, 15.0f + 49 * kStep, 1e-3f);
    EXPECT_EQ(frozen->angularVelocity(), Vector3(0.0f));
    // A kinematic body moves where its transform is put.
    kinematic->transform().SetPosition({10.0f, 3.0f, 0.0f});
    Step();
    EXPECT_EQ(kinematic->transform().Position(), Vector3(10.0f, 3.0f, 0.0f));
    EXPECT_NEAR(kinematic->worldCenterOfMass().y, 3.0f, 1e-5f);
}

TEST_F(Bodies, SleepAndWake) {
    engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
    PhysicsScene::Ground();
    SceneObject* box = PhysicsScene::DynamicBox({0.0f, 0.5f, 0.0f});
    auto* rb = box->GetComponent<Rigidbody>();
    Step(200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0.0f, 500.0f, 0.0f});
    EXPECT_FALSE(rb->IsSleeping());
    Step();
    EXPECT_GT(box->transform().Position().y, 0.5f);
}

}  // namespace

namespace {

// Asks something of its object's body when it is enabled, as a prop putting itself to sleep does.
class BodyRequester : public engine::Component {
public:
    std::function<void(Rigidbody&)> request;
    void OnEnable() override {
        if (auto* rb = GetComponent<Rigidbody>()) request(*rb);
    }
};

TEST_F(Bodies, WhatIsAskedBeforeTheBodyJoinsTheWorldHoldsOnceItJoins) {
    engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> request;
        std::function<void(Rigidbody&)> check;  // after one step
    };
    const Case cases[] = {
        {"sleep", [](Rigidbody& rb) { rb.Sleep(); },
         [](Rigidbody& rb) {
             EXPECT_TRUE(rb.IsSleeping());
             EXPECT_EQ(rb.transform().Position(), Vector3(0.0f, 5.0f, 0.0f));
         }},
        {"sleep then a push",
         [](Rigidbody& rb) {
             rb.Sleep();
             rb.AddForce({3.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
         },
         [](Rigidbody& rb) {
             EXPECT_FALSE(rb.IsSleeping());
             EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-4f);
         }},
        {"velocity",
         [](Rigidbody& rb) {
             rb.SetVelocity({3.0f, 0.0f, 0.0f});
         },
         [](Rigidbody& rb) {
             EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-4f);
             EXPECT_NEAR(rb.transform().Position().x, 0.06f, 1e-4f);
         }},
        {"angular velocity",
         [](Rigidbody& rb) {
             rb.SetAngularVelocity({0.0f, 2.0f, 0.0f});
         },
         [](Rigidbody& rb) { EXPECT_NEAR(rb.angularVelocity().y, 2.0f, 1e-4f); }},
        {"kinematic", [](Rigidbody& rb) { rb.SetIsKinematic(true); },
         [](Rigidbody& rb) {
             EXPECT_TRUE(rb.isKinematic());
             EXPECT_EQ(rb.transform().Position(), Vector3(0.0f, 5.0f, 0.0f));
         }},
        {"frozen height",
         [](Rigidbody& rb) { rb.SetConstraints(engine::RigidbodyConstraints::FreezePositionY); },
         [](Rigidbody& rb) { EXPECT_EQ(rb.transform().Position().y, 5.0f); }},
        {"no gravity", [](Rigidbody& rb) { rb.SetUseGravity(false); },
         [](Rigidbody& rb) { EXPECT_EQ(rb.velocity(), Vector3(0.0f)); }},
        {"a push",
         [](Rigidbody& rb) {
             rb.AddForce({3.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
         },
         [](Rigidbody& rb) { EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-4f); }},
    };
    for (const Case& c : cases) {
        // The request comes after the body's enable hook (the body is registered, not yet in the
        // world) and before it (nothing of the body exists yet).
        for (bool bodyFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (bodyFirst ? ", body first" : ", request first"));
            SceneObject* o = SceneObject::Create(c.name);
            o->SetActive(false);
            o->transform().SetPosition({0.0f, 5.0f, 0.0f});
            o->AddComponent<BoxCollider>();
            Rigidbody* rb = bodyFirst ? o->AddComponent<Rigidbody>() : nullptr;
            auto* requester = o->AddComponent<BodyRequester>();
            requester->request = c.request;
            if (!rb) rb = o->AddComponent<Rigidbody>();
            rb->angularDrag = 0.0f;
            o->SetActive(true);
            Step();
            c.check(*rb);
            engine::Destroy(o);
            Step();
        }
    }
}

}  // namespace
