/*
 * Checks that physics state follows the life of its owners: settings go back to their defaults
 * with a new runtime, and colliders join, leave or keep to a body as objects are parented,
 * disabled, destroyed or copied. The tests change the hierarchy or a component, step the world
 * where needed, then compare attachment, mass centre, position or raycast results. One of them
 * replaces the fixture's runtime halfway, after which nothing created in the old one may be used.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"

namespace {

using engine::BoxCollider;
using engine::Physics;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;
using testing_support::HookRecorder;
using testing_support::PhysicsScene;

class PhysicsLifecycle : public testing_support::PhysicsTest {};

TEST_F(PhysicsLifecycle, LayerNamesMatrixAndGravityResetWithANewRuntime) {
    EXPECT_EQ(Physics::LayerToName(0), "Default");
    EXPECT_EQ(Physics::NameToLayer("Default"), 0);
    EXPECT_EQ(Physics::NameToLayer("Traffic"), -1);
    EXPECT_EQ(Physics::NameToLayer(""), -1);
    EXPECT_EQ(Physics::LayerToName(40), "");
    Physics::SetLayerName(9, "Traffic");
    EXPECT_EQ(Physics::NameToLayer("Traffic"), 9);
    Physics::IgnoreLayerCollision(9, 9);
    Physics::SetGravity({0.0f, -1.0f, 0.0f});
    Physics::SetQueriesHitTriggers(false);
    Physics::SetLayerName(32, "Nowhere");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Layer 32 is out of range"));

    // The old runtime is destroyed first. Assigning the new one directly would construct it while
    // the old one was still alive.
    runtime_.reset();
    engine::RuntimeOptions options;
    options.threadedTasks = false;
    runtime_ = std::make_unique<engine::Runtime>(options);
    EXPECT_EQ(Physics::NameToLayer("Traffic"), -1);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 9));
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_FALSE(Physics::autoSyncTransforms());
}

TEST_F(PhysicsLifecycle, CollidersFollowTheirBodyThroughHierarchyAndActivityChanges) {
    PhysicsScene::Ground();
    SceneObject* car = PhysicsScene::DynamicBox({0.0f, 3.0f, 0.0f}, Vector3(1.0f), 1.0f, "car");
    auto* rb = car->GetComponent<Rigidbody>();
    // A static box, then moved under the car: it becomes part of the car's compound.
    SceneObject* roofBox =
        PhysicsScene::StaticBox({5.0f, 3.0f, 0.0f}, Vector3(1.0f), false, "roof");
    Step();
    EXPECT_EQ(roofBox->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    roofBox->transform().SetParent(&car->transform(), false);
    // One box is centred at 0 and the equal one at 1 above it, so the shared mass centre moves to
    // (0 + 1) / 2 = 0.5.
    roofBox->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    Step();
    EXPECT_EQ(roofBox->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_NEAR(rb->centerOfMass().y, 0.5f, 1e-4f);  // two equal boxes
    Step(100);
    EXPECT_NEAR(car->transform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(roofBox->transform().Position().y, 1.5f, 0.02f);

    // A disabled body takes its colliders out of the world with it.
    rb->SetEnabled(false);
    // No step lies between the switches and the rays, so enabling and disabling must show in
    // queries at once. With the body on, the ray meets the roof's top at 1.5 + 0.5 = 2.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider->object().Name(), "ground");
    rb->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider->object().Name(), "roof");
    EXPECT_NEAR(hit.point.y, 2.0f, 0.03f);
}

TEST_F(PhysicsLifecycle, ABodyBelowAnotherMovesOnItsOwnWithItsOwnColliders) {
    // A trailer object under a moving car: both bodies, each with its box.
    Physics::SetGravity(Vector3(0.0f));
    SceneObject* car = PhysicsScene::DynamicBox({0.0f, 0.0f, 0.0f}, Vector3(1.0f), 1.0f, "car");
    SceneObject* trailer =
        PhysicsScene::DynamicBox({0.0f, 0.0f, -3.0f}, Vector3(1.0f), 1.0f, "trailer");
    trailer->transform().SetParent(&car->transform(), true);
    auto* carBody = car->GetComponent<Rigidbody>();
    auto* trailerBody = trailer->GetComponent<Rigidbody>();
    carBody->SetVelocity({0.0f, 0.0f, 5.0f});
    trailerBody->SetVelocity({1.0f, 0.0f, 0.0f});
    // In one second the car moves 5 m in z and the trailer 1 m in x. Had the trailer been carried
    // by its parent, it would be at z = 2 and not −3; had its box joined the car's body, the mass
    // centre would have left zero.
    Step(50);
    EXPECT_EQ(trailer->GetComponent<BoxCollider>()->attachedRigidbody(), trailerBody);
    EXPECT_NEAR(glm::length(carBody->centerOfMass()), 0.0f, 1e-5f);
    EXPECT_LT(glm::length(car->transform().Position() - Vector3(0.0f, 0.0f, 5.0f)), 1e-3f);
    EXPECT_LT(glm::length(trailer->transform().Position() - Vector3(1.0f, 0.0f, -3.0f)), 1e-3f);
}

struct DestroyOnContact : engine::Component {
    void OnContactBegin(const engine::Contact& c) override { engine::Destroy(c.otherObject); }
};

TEST_F(PhysicsLifecycle, DestroyingObjectsFromHooksAndCopyingBodies) {
    SceneObject* ground = PhysicsScene::Ground();
    ground->AddComponent<DestroyOnContact>();
    auto* onGround = ground->AddComponent<HookRecorder>();
    // The 0.1 m gap closes in about four steps, so several of the ten are left in which a
    // surviving box would produce stays.
    SceneObject* doomed =
        PhysicsScene::DynamicBox({0.0f, 0.6f, 0.0f}, Vector3(1.0f), 1.0f, "doomed");
    doomed->GetComponent<Rigidbody>()->SetVelocity({0.0f, -1.0f, 0.0f});
    Step(10);
    EXPECT_EQ(onGround->Count("ContactBegin"), 1);
    EXPECT_EQ(onGround->Count("ContactEnd"), 0);  // the destroyed side ends silently
    EXPECT_EQ(onGround->Count("ContactStay"), 0);

    // A copy of a live body simulates on its own, with the original's settings and velocity.
    onGround->Clear();
    ground->GetComponent<DestroyOnContact>()->SetEnabled(false);
    // Contact hooks reach disabled components too, so removing this one is what lets the next
    // boxes land and stay.
    engine::Destroy(ground->GetComponent<DestroyOnContact>());
    SceneObject* original =
        PhysicsScene::DynamicBox({0.0f, 5.0f, 0.0f}, Vector3(1.0f), 3.0f, "original");
    original->GetComponent<Rigidbody>()->drag = 0.5f;
    // Gives the original some falling speed, so the velocity comparison below isn't between two
    // zeros.
    Step();
    SceneObject* copy =
        engine::Instantiate(*original, Vector3(4.0f, 5.0f, 0.0f), engine::IdentityRotation());
    auto* copied = copy->GetComponent<Rigidbody>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->mass(), 3.0f);
    EXPECT_FLOAT_EQ(copied->drag, 0.5f);
    EXPECT_EQ(copied->velocity(), original->GetComponent<Rigidbody>()->velocity());
    Step(100);
    EXPECT_NEAR(copy->transform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(copy->transform().Position().x, 4.0f, 0.02f);
    // One begin from the original and one from the copy, which land 4 m apart and don't touch each
    // other.
    EXPECT_EQ(onGround->Count("ContactBegin"), 2);
}

}  // namespace
