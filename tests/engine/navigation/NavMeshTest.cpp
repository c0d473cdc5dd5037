#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::SceneObject;
using engine::Vector3;

float PathLength(const NavMeshPath& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += glm::length(path.corners[i] - path.corners[i - 1]);
    return length;
}

// A 40 m square of ground (top at y = 0) with a wall across it from x = -20 to x = 12 at z = 0,
// so the way from one half to the other goes round the wall's open end.
class NavMeshTest : public testing_support::EngineTest {
protected:
    SceneObject* Box(const char* name, Vector3 centre, Vector3 size, bool walkable) {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition(centre);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
        object->AddComponent<engine::NavMeshWalkable>()->walkable = walkable;
        return object;
    }
    void SetUp() override {
        EngineTest::SetUp();
        ground = Box("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f), true);
        wall = Box("Wall", Vector3(-4.0f, 1.5f, 0.0f), Vector3(32.0f, 3.0f, 1.0f), false);
    }
    SceneObject* ground = nullptr;
    SceneObject* wall = nullptr;
};

TEST_F(NavMeshTest, PathGoesRoundAnObstacleAndEndsPartialWhereTheWayStops) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-10, 0, -8), Vector3(-10, 0, 8), path));
    EXPECT_TRUE(NavMesh::HasMesh());
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -10.0f, 0.3f);
    EXPECT_NEAR(path.corners.back().z, 8.0f, 0.3f);
    // Round the wall's end at x = 12 (two legs of about 24 m), not the 16 m straight across.
    EXPECT_GT(PathLength(path), 45.0f);
    for (const Vector3& corner : path.corners) EXPECT_NEAR(corner.y, 0.0f, 0.3f);

    // A raised platform of its own, with no way onto it: the path stops at the nearest reach.
    Box("Island", Vector3(0.0f, 3.0f, 30.0f), Vector3(10.0f, 1.0f, 10.0f), true);
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-10, 0, 8), Vector3(0, 3.5f, 30), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().z, 20.5f);

    // Off the mesh altogether.
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(-10, 0, 8), Vector3(200, 0, 0), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshTest, BodiesAndTriggersAreNoGroundAndChangesRebuildTheMesh) {
    // A walkable marker on a moving body adds nothing.
    SceneObject* crate = Box("Crate", Vector3(0.0f, 0.5f, 60.0f), Vector3(4.0f, 1.0f, 4.0f), true);
    crate->AddComponent<engine::Rigidbody>();
    Vector3 onMesh;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0, 1, 60), Vector3(1, 2, 1), onMesh));
    const auto version = NavMesh::Version();

    // Moving the ground rebuilds before the next query, once per frame at most.
    ground->transform().SetPosition(Vector3(100.0f, -0.5f, 0.0f));
    Tick();
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(100, 0, 10), Vector3(1, 2, 1), onMesh));
    EXPECT_GT(NavMesh::Version(), version);

    // A disabled marker takes its ground away at once.
    ground->GetComponent<engine::NavMeshWalkable>()->SetEnabled(false);
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(100, 0, 10), Vector3(1, 2, 1), onMesh));
    EXPECT_FALSE(NavMesh::HasMesh());
}

TEST_F(NavMeshTest, SpheresAndCapsulesUnderAWalkableMarkerAreGroundOnTop) {
    struct Case {
        const char* name;
        Vector3 position;
        std::function<void(SceneObject&)> add;
        Vector3 top;  // a point on the shape's top, which is walkable
    };
    const Case cases[] = {
        {"sphere", Vector3(60.0f, 0.0f, 0.0f),
         [](SceneObject& o) { o.AddComponent<engine::SphereCollider>()->SetRadius(6.0f); },
         Vector3(60.0f, 6.0f, 0.0f)},
        // Lying along x, scaled twice along its length: 40 m long, 3 m high.
        {"capsule", Vector3(-60.0f, 0.0f, 0.0f),
         [](SceneObject& o) {
             auto* capsule = o.AddComponent<engine::CapsuleCollider>();
             capsule->SetDirection(0);
             capsule->SetRadius(3.0f);
             capsule->SetHeight(20.0f);
             o.transform().SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
         },
         Vector3(-75.0f, 3.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* prop = SceneObject::Create(c.name);
        prop->transform().SetPosition(c.position);
        c.add(*prop);
        prop->AddComponent<engine::NavMeshWalkable>();
        Vector3 onMesh;
        ASSERT_TRUE(NavMesh::SamplePosition(c.top, Vector3(0.5f, 1.0f, 0.5f), onMesh));
        EXPECT_NEAR(onMesh.y, c.top.y, 0.3f);
        // Marked as an obstacle, its top is no ground.
        prop->GetComponent<engine::NavMeshWalkable>()->walkable = false;
        Tick();
        EXPECT_FALSE(NavMesh::SamplePosition(c.top, Vector3(0.5f, 1.0f, 0.5f), onMesh));
        engine::Destroy(prop);
        Tick();
    }
}

TEST_F(NavMeshTest, AgentWantsAlongItsPathAndWalksItToTheEnd) {
    SceneObject* walker = SceneObject::Create("Walker");
    walker->transform().SetPosition(Vector3(-10.0f, 0.0f, -8.0f));
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->speed = 4.0f;
    agent->acceleration = 20.0f;
    agent->angularSpeed = 720.0f;
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());

    ASSERT_TRUE(agent->SetDestination(Vector3(-10.0f, 0.0f, 8.0f)));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    ASSERT_GE(agent->path().corners.size(), 3u);
    // Heading for the wall's open end (+x), at full speed.
    const Vector3 wanted = agent->desiredVelocity();
    EXPECT_NEAR(glm::length(wanted), 4.0f, 1e-3f);
    EXPECT_GT(wanted.x, 3.0f);

    RunFor(25.0f);
    EXPECT_LT(glm::length(walker->transform().Position() - Vector3(-10.0f, 0.0f, 8.0f)), 0.5f);
    EXPECT_LT(glm::length(agent->desiredVelocity()), 0.5f);

    // Standing outside the mesh: no path, nothing wanted.
    walker->transform().SetPosition(Vector3(300.0f, 0.0f, 0.0f));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(Vector3(0.0f, 0.0f, 8.0f)));
    EXPECT_EQ(glm::length(agent->desiredVelocity()), 0.0f);
}

TEST(NavMeshSceneLoad, MeshIsBuiltWhenTheSceneHasLoaded) {
    engine::RuntimeOptions options;
    options.threadedTasks = false;
    engine::Runtime runtime(options);
    runtime.RegisterScene(0, "Flat", [] {
        SceneObject* ground = SceneObject::Create("Ground");
        ground->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20.0f, 1.0f, 20.0f));
        ground->AddComponent<engine::NavMeshWalkable>();
    });
    EXPECT_FALSE(NavMesh::HasMesh());
    runtime.LoadScene(0);
    runtime.Tick(1.0f / 60.0f);
    EXPECT_TRUE(NavMesh::HasMesh());
    EXPECT_GT(NavMesh::PolygonCount(), 0);
}

}  // namespace
