#include <gtest/gtest.h>

#include <functional>

#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "tests/support/PhysicsScene.h"

namespace {

using engine::Collider;
using engine::SceneObject;
using engine::Vector3;

class Colliders : public testing_support::PhysicsTest {};

TEST_F(Colliders, BoundsAndClosestPointFollowTheShapeAndItsPose) {
    struct Case {
        const char* name;
        std::function<Collider*(SceneObject*)> add;
        Vector3 boundsSize;  // at the pose below: turned 45° about y, scaled 2 along x
        Vector3 probe;       // a world point off the shape
        Vector3 closest;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"box",
         [](SceneObject* o) -> Collider* {
             auto* b = o->AddComponent<engine::BoxCollider>();
             b->SetSize({1.0f, 1.0f, 1.0f});
             b->SetCenter({0.0f, 1.0f, 0.0f});
             return b;
         },
         {3.0f * d, 1.0f, 3.0f * d},
         {0.0f, 5.0f, 0.0f},
         {0.0f, 1.5f, 0.0f}},
        {"sphere",
         [](SceneObject* o) -> Collider* { return o->AddComponent<engine::SphereCollider>(); },
         {2.0f, 2.0f, 2.0f},
         {0.0f, 0.0f, 3.0f},
         {0.0f, 0.0f, 1.0f}},
        {"capsule along z",
         [](SceneObject* o) -> Collider* {
             auto* c = o->AddComponent<engine::CapsuleCollider>();
             c->SetDirection(2);
             c->SetRadius(0.25f);
             c->SetHeight(2.0f);
             return c;
         },
         {},
         {0.0f, 3.0f, 0.0f},
         {0.0f, 0.5f, 0.0f}},
        {"convex mesh",
         [](SceneObject* o) -> Collider* {
             auto* m = o->AddComponent<engine::MeshCollider>();
             m->SetSharedMesh(engine::MeshBuilder::Box(Vector3(1.0f)));
             m->SetConvex(true);
             return m;
         },
         {},
         {0.0f, -4.0f, 0.0f},
         {0.0f, -0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = SceneObject::Create(c.name);
        o->transform().SetRotation(engine::Euler({0.0f, 45.0f, 0.0f}));
        o->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
        Collider* collider = c.add(o);
        if (c.boundsSize != Vector3(0.0f)) {
            const engine::Bounds b = collider->bounds();
            EXPECT_LT(glm::length(b.Size() - c.boundsSize), 0.02f);
        }
        EXPECT_LT(glm::length(collider->ClosestPoint(c.probe) - c.closest), 0.02f);
        // Inside, the point itself.
        const Vector3 inside = collider->bounds().center;
        EXPECT_EQ(collider->ClosestPoint(inside), inside);
        // Disabled: empty bounds at the object's position.
        collider->SetEnabled(false);
        EXPECT_EQ(collider->bounds().Size(), Vector3(0.0f));
        o->SetActive(false);
    }
}

TEST_F(Colliders, WritesToStaticCollidersReachQueriesAtTheStepOrAtOnceWhenAutoSynced) {
    SceneObject* wall = testing_support::PhysicsScene::StaticBox({0.0f, 0.0f, 5.0f}, Vector3(1.0f));
    engine::RaycastHit hit;
    const Vector3 from(0.0f), ahead(0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(engine::Physics::Raycast(from, ahead, hit));
    wall->transform().SetPosition({0.0f, 0.0f, 8.0f});
    ASSERT_TRUE(engine::Physics::Raycast(from, ahead, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);  // not synced yet
    engine::Physics::SyncTransforms();
    ASSERT_TRUE(engine::Physics::Raycast(from, ahead, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    engine::Physics::SetAutoSyncTransforms(true);
    wall->transform().SetPosition({0.0f, 0.0f, 3.0f});
    ASSERT_TRUE(engine::Physics::Raycast(from, ahead, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // A size change is seen at once either way.
    engine::Physics::SetAutoSyncTransforms(false);
    wall->GetComponent<engine::BoxCollider>()->SetSize(Vector3(3.0f));
    ASSERT_TRUE(engine::Physics::Raycast(from, ahead, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

}  // namespace

namespace {

// Reads a child's collider bounds when it is created, before the child's own hooks have run (a
// traffic car measuring its body box).
class BoundsReader : public engine::Component {
public:
    engine::Bounds read;
    void OnCreate() override { read = GetComponentInChildren<engine::BoxCollider>(true)->bounds(); }
};

TEST_F(Colliders, BoundsReadInTheBatchThatWakesTheColliderComeFromItsShape) {
    SceneObject* car = SceneObject::Create("car");
    car->SetActive(false);
    car->transform().SetPosition({10.0f, 0.0f, 0.0f});
    auto* reader = car->AddComponent<BoundsReader>();
    SceneObject* body = SceneObject::Create("body");
    body->transform().SetParent(&car->transform(), false);
    body->transform().SetLocalPosition({0.0f, 0.75f, 0.0f});
    auto* box = body->AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f, 1.0f, 4.0f});
    box->SetCenter({0.0f, 0.1f, 0.0f});
    car->SetActive(true);
    EXPECT_LT(glm::length(reader->read.center - Vector3(10.0f, 0.85f, 0.0f)), 1e-4f);
    EXPECT_LT(glm::length(reader->read.Size() - Vector3(2.0f, 1.0f, 4.0f)), 0.02f);
    // The same once the collider is in the world; and a size written since is read at once.
    EXPECT_LT(glm::length(box->bounds().center - reader->read.center), 1e-4f);
    box->SetSize({2.0f, 3.0f, 4.0f});
    EXPECT_LT(glm::length(box->bounds().Size() - Vector3(2.0f, 3.0f, 4.0f)), 0.02f);
}

}  // namespace
