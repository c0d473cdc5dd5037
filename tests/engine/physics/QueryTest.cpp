#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/MeshBuilder.h"
#include "tests/support/PhysicsScene.h"

namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::SceneObject;
using engine::Vector3;
using testing_support::PhysicsScene;

class Queries : public testing_support::PhysicsTest {};

TEST_F(Queries, ARayStartedInsideAColliderDoesNotReportIt) {
    struct Case {
        const char* name;
        std::function<void(SceneObject*)> add;
    };
    const Case cases[] = {
        {"box", [](SceneObject* o) { o->AddComponent<engine::BoxCollider>(); }},
        {"sphere", [](SceneObject* o) { o->AddComponent<engine::SphereCollider>(); }},
        {"capsule", [](SceneObject* o) { o->AddComponent<engine::CapsuleCollider>(); }},
        {"convex mesh",
         [](SceneObject* o) {
             auto* m = o->AddComponent<engine::MeshCollider>();
             m->SetSharedMesh(engine::MeshBuilder::Box(Vector3(1.0f)));
             m->SetConvex(true);
         }},
        {"triangle mesh",
         [](SceneObject* o) {
             o->AddComponent<engine::MeshCollider>()->SetSharedMesh(
                 engine::MeshBuilder::Box(Vector3(1.0f)));
         }},
        {"body",
         [](SceneObject* o) {
             o->AddComponent<engine::BoxCollider>();
             o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
         }},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float x = 10.0f * static_cast<float>(row++);
        SceneObject* shape = SceneObject::Create(c.name);
        shape->transform().SetPosition({x, 0.0f, 0.0f});
        c.add(shape);
        PhysicsScene::StaticBox({x, 0.0f, 5.0f}, Vector3(1.0f), false, "behind");
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
        EXPECT_EQ(hit.collider->object().Name(), "behind");
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        EXPECT_EQ(Physics::RaycastAll({x, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}).size(), 1u);
        // From outside, the same shape is the first thing hit.
        ASSERT_TRUE(Physics::Raycast({x, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, hit));
        EXPECT_EQ(hit.collider->object().Name(), c.name);
        EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
        EXPECT_NEAR(hit.point.z, -0.5f, 0.02f);
    }
}

TEST_F(Queries, RaycastAllIsSortedAndHonoursLayerMasksAndTriggerChoices) {
    SceneObject* far = PhysicsScene::StaticBox({0.0f, 0.0f, 9.0f}, Vector3(1.0f), false, "far");
    SceneObject* near = PhysicsScene::StaticBox({0.0f, 0.0f, 3.0f}, Vector3(1.0f), false, "near");
    SceneObject* zone = PhysicsScene::StaticBox({0.0f, 0.0f, 6.0f}, Vector3(1.0f), true, "zone");
    near->SetLayer(9);
    (void)far;
    (void)zone;
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.collider->object().Name());
        return out;
    };
    using V = std::vector<std::string>;
    const Vector3 from(0.0f), ahead(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(names(Physics::RaycastAll(from, ahead)), (V{"near", "zone", "far"}));
    EXPECT_EQ(names(Physics::RaycastAll(from, ahead, 7.0f)), (V{"near", "zone"}));
    EXPECT_EQ(names(Physics::RaycastAll(from, ahead, engine::Infinity, ~(1u << 9))),
              (V{"zone", "far"}));

    struct Case {
        QueryTriggerInteraction choice;
        bool global;
        bool seesZone;
    };
    const Case cases[] = {
        {QueryTriggerInteraction::UseGlobal, true, true},
        {QueryTriggerInteraction::UseGlobal, false, false},
        {QueryTriggerInteraction::Ignore, true, false},
        {QueryTriggerInteraction::Collide, false, true},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.global);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(from, ahead, hit, engine::Infinity, ~(1u << 9), c.choice));
        EXPECT_EQ(hit.collider->object().Name(), c.seesZone ? "zone" : "far");
    }
    Physics::SetQueriesHitTriggers(true);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.6f}, hit));
    EXPECT_FALSE(Physics::Linecast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.4f}, hit));
}

TEST_F(Queries, RaysSeeBodiesAndTheirCompoundChildren) {
    SceneObject* car = SceneObject::Create("car");
    auto* rb = car->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    SceneObject* nose = SceneObject::Create("nose");
    nose->transform().SetParent(&car->transform(), false);
    nose->transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    auto* noseBox = nose->AddComponent<engine::BoxCollider>();
    SceneObject* tail = SceneObject::Create("tail");
    tail->transform().SetParent(&car->transform(), false);
    tail->transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
    auto* tailBox = tail->AddComponent<engine::BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 2.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, noseBox);
    EXPECT_EQ(hit.rigidbody, rb);
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, -2.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, tailBox);
    EXPECT_EQ(tailBox->attachedRigidbody(), rb);
    // A disabled collider leaves the compound at once.
    tailBox->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, -2.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(tailBox->attachedRigidbody(), nullptr);
}

TEST_F(Queries, SphereCastsAndOverlaps) {
    PhysicsScene::StaticBox({0.0f, 0.0f, 0.0f}, Vector3(1.0f), false, "start");
    PhysicsScene::StaticBox({0.0f, 0.0f, 5.0f}, Vector3(1.0f), false, "wall");
    SceneObject* zone = PhysicsScene::StaticBox({5.0f, 0.0f, 0.0f}, Vector3(1.0f), true, "zone");
    RaycastHit hit;
    // The sweep starts overlapping "start" and reports the wall, touched 0.25 m early.
    ASSERT_TRUE(Physics::SphereCast({0.0f, 0.0f, 0.0f}, 0.25f, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider->object().Name(), "wall");
    EXPECT_NEAR(hit.distance, 4.25f, 1e-2f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-2f);
    EXPECT_FALSE(Physics::SphereCast({0.0f, 0.0f, 0.0f}, 0.25f, {0.0f, 0.0f, 1.0f}, hit, 4.0f));

    auto names = [](std::vector<engine::Collider*> found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->object().Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere({0.0f, 0.0f, 2.5f}, 2.1f)), (V{"start", "wall"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0.0f, 0.0f, 2.5f}, 1.9f)), V{});
    EXPECT_EQ(names(Physics::OverlapBox({2.5f, 0.0f, 0.0f}, {2.2f, 0.1f, 0.1f})),
              (V{"start", "zone"}));
    EXPECT_EQ(names(Physics::OverlapBox({2.5f, 0.0f, 0.0f}, {2.2f, 0.1f, 0.1f},
                                        engine::IdentityRotation(), Physics::AllLayers,
                                        QueryTriggerInteraction::Ignore)),
              V{"start"});
    zone->SetLayer(3);
    EXPECT_EQ(names(Physics::OverlapBox({2.5f, 0.0f, 0.0f}, {2.2f, 0.1f, 0.1f},
                                        engine::IdentityRotation(), 1u << 3)),
              V{"zone"});
}

TEST_F(Queries, TerrainsAnswerRaysAtTheirSampledHeight) {
    auto data = std::make_shared<engine::TerrainData>();
    data->size = {100.0f, 20.0f, 50.0f};
    std::vector<float> heights;
    const int rows = 6, columns = 11;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            heights.push_back(0.5f + 0.4f * std::sin(0.7f * c) * std::cos(0.9f * r));
    ASSERT_TRUE(data->SetHeights(rows, columns, heights));
    ASSERT_TRUE(data->SetAlphamaps(2, 1, 2, {1.0f, 0.0f, 0.25f, 0.75f}));
    SceneObject* ground = SceneObject::Create("terrain");
    ground->transform().SetPosition({-10.0f, 1.0f, 5.0f});
    auto* terrain = ground->AddComponent<engine::Terrain>();
    terrain->terrainData = data;
    ground->AddComponent<engine::TerrainCollider>()->SetTerrainData(data);
    ASSERT_EQ(engine::Terrain::ActiveTerrains().size(), 1u);
    EXPECT_EQ(engine::Terrain::ActiveTerrains()[0], terrain);
    for (const Vector3& at : {Vector3(0.0f, 0.0f, 10.0f), Vector3(33.3f, 0.0f, 40.1f),
                              Vector3(71.0f, 0.0f, 18.2f), Vector3(-4.9f, 0.0f, 53.0f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({at.x, 100.0f, at.z}, {0.0f, -1.0f, 0.0f}, hit));
        EXPECT_NEAR(hit.point.y, terrain->SampleHeight(at), 1e-3f);
        EXPECT_EQ(hit.terrain, terrain);
        EXPECT_GT(hit.normal.y, 0.0f);
    }
    const engine::SplatWeights w = data->GetAlphamaps(1, 0, 1, 1);
    ASSERT_EQ(w.values.size(), 2u);
    EXPECT_FLOAT_EQ(w.At(0, 0, 1), 0.75f);
    ground->SetActive(false);
    EXPECT_TRUE(engine::Terrain::ActiveTerrains().empty());
}

}  // namespace

namespace {

// A wheel's cast (the nearest hit past its own body) tests boxes of their own face by face: it
// agrees with the general ray inside a face, and a seam of two flush boxes is as flat as a face.
TEST_F(Queries, TheWheelsRayHitsBoxFacesExactlyAndSeamsFlat) {
    // Two flush road tiles meeting at z = 0, a tilted plank, and a car body to leave out.
    PhysicsScene::StaticBox({0.0f, -0.5f, -5.0f}, {4.0f, 1.0f, 10.0f}, false, "tileA");
    PhysicsScene::StaticBox({0.0f, -0.5f, 5.0f}, {4.0f, 1.0f, 10.0f}, false, "tileB");
    SceneObject* plank =
        PhysicsScene::StaticBox({20.0f, 0.0f, 0.0f}, {4.0f, 0.2f, 4.0f}, false, "plank");
    plank->transform().SetRotation(engine::Euler(Vector3(0.0f, 30.0f, 20.0f)));
    SceneObject* car = PhysicsScene::DynamicBox({0.0f, 3.0f, 0.0f}, {2.0f, 1.0f, 4.0f}, 1000.0f);
    const engine::Rigidbody& body = *car->GetComponent<engine::Rigidbody>();
    Physics::SyncTransforms();

    struct Case {
        const char* name;
        Vector3 origin;
        const char* collider;
    };
    const Case cases[] = {
        {"inside a face", {1.0f, 1.0f, -3.0f}, "tileA"},
        {"on the seam", {1.0f, 1.0f, 0.0f}, nullptr},
        {"a millimetre past the seam", {1.0f, 1.0f, 0.001f}, "tileB"},
        {"near a side edge", {1.999f, 1.0f, 4.0f}, "tileB"},
        {"a tilted box", {20.3f, 3.0f, 0.4f}, "plank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit wheel, general;
        ASSERT_TRUE(Physics::RaycastExcluding(body, c.origin, {0.0f, -1.0f, 0.0f}, wheel, 10.0f,
                                              Physics::AllLayers, QueryTriggerInteraction::Ignore));
        if (c.collider) {
            EXPECT_EQ(wheel.collider->object().Name(), c.collider);
        }
        if (std::string_view(c.name) == "a tilted box") {
            // Away from edges Bullet's own ray agrees.
            ASSERT_TRUE(Physics::Raycast(c.origin, {0.0f, -1.0f, 0.0f}, general, 10.0f));
            EXPECT_NEAR(wheel.distance, general.distance, 1e-3f);
            EXPECT_NEAR(glm::dot(wheel.normal, general.normal), 1.0f, 1e-4f);
            EXPECT_NEAR(glm::length(wheel.normal), 1.0f, 1e-5f);
            continue;
        }
        EXPECT_NEAR(wheel.distance, 1.0f, 1e-5f);
        EXPECT_NEAR(wheel.point.y, 0.0f, 1e-5f);
        EXPECT_NEAR(wheel.normal.y, 1.0f, 1e-6f);
        EXPECT_EQ(wheel.rigidbody, nullptr);
    }
}

}  // namespace
