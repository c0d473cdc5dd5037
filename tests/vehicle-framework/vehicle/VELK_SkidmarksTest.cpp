#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/tasks/TaskPool.h"
#include "tests/support/VectorExpect.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Skidmarks.h"
#include "vehicle-framework/vehicle/VELK_SkidmarksManager.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

const Vector3 kUp(0.0f, 1.0f, 0.0f);

// A point on the road, z metres along it.
Vector3 At(float z, float x = 0.0f) {
    return Vector3(x, 0.0f, z);
}

class Skidmarks : public testing_support::VehicleFixture {
protected:
    // A mark mesh with a ring of that size.
    static VELK_Skidmarks* Marks(int maxMarks = 1024) {
        SceneObject* object = SceneObject::Create("Marks");
        object->SetActive(false);
        auto* marks = object->AddComponent<VELK_Skidmarks>();
        marks->maxMarks = maxMarks;
        object->SetActive(true);
        return marks;
    }

    // A chain of sections one metre apart along z, starting at z = from.
    static int Chain(VELK_Skidmarks& marks, int count, float from = 10.0f, int last = -1) {
        for (int i = 0; i < count; ++i)
            last = marks.AddSkidMark(At(from + static_cast<float>(i)), kUp, 0.5f, 0.4f, last);
        return last;
    }

    // Lets the scene manager's worker probe pass: a manager that found worker tasks usable.
    VELK_SceneManager* BackgroundBuilds() {
        VELK_SceneManager* manager = VELK_SceneManager::Instance();
        Tick();
        manager->mutlithreadingSupported = true;
        return manager;
    }
};

TEST_F(Skidmarks, AChainDrawsItsFirstVisibleQuadFromTheThirdSection) {
    VELK_Skidmarks* marks = Marks();
    const int first = marks->AddSkidMark(At(10.0f), kUp, 0.5f, 0.4f, -1);
    EXPECT_EQ(first, 0);
    Tick();
    EXPECT_EQ(marks->mesh->vertexCount(), 0) << "a chain's first section has no quad";

    const int second = marks->AddSkidMark(At(11.0f), kUp, 0.6f, 0.4f, first);
    EXPECT_EQ(second, 1);
    Tick();
    // Both edges of the second section's quad are the second section's own: no area.
    const std::vector<Vector3>& degenerate = marks->mesh->vertices();
    ASSERT_EQ(degenerate.size(), 4u);
    testing_support::ExpectVectorNear(degenerate[0], Vector3(-0.2f, 0.02f, 11.0f));
    testing_support::ExpectVectorNear(degenerate[1], Vector3(0.2f, 0.02f, 11.0f));
    testing_support::ExpectVectorNear(degenerate[2], degenerate[0]);
    testing_support::ExpectVectorNear(degenerate[3], degenerate[1]);

    EXPECT_EQ(marks->AddSkidMark(At(12.0f), kUp, 1.7f, 0.4f, second), 2);
    EXPECT_EQ(marks->skidmarks[2].intensity, 1.0f) << "opacity is capped at 1";
    Tick();
    const engine::Mesh& mesh = *marks->mesh;
    ASSERT_EQ(mesh.vertexCount(), 8);
    // The first visible quad: from the second section's edges (lifted off the road, the mark's
    // left on -x) to the third's.
    const Vector3 expected[] = {
        {-0.2f, 0.02f, 11.0f}, {0.2f, 0.02f, 11.0f}, {-0.2f, 0.02f, 12.0f}, {0.2f, 0.02f, 12.0f}};
    const float alpha[] = {0.6f, 0.6f, 1.0f, 1.0f};
    const engine::Vector2 uv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        const std::size_t v = 4 + static_cast<std::size_t>(i);
        testing_support::ExpectVectorNear(mesh.vertices()[v], expected[i]);
        testing_support::ExpectVectorNear(mesh.normals()[v], kUp);
        EXPECT_EQ(mesh.tangents()[v], engine::Vector4(-1.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_FLOAT_EQ(mesh.colors()[v].a, alpha[i]);
        EXPECT_EQ(mesh.colors()[v].r, 0.0f);
        EXPECT_EQ(mesh.uv()[v], uv[i]);
    }
    const std::vector<int> triangles = mesh.triangles();
    EXPECT_EQ(std::vector<int>(triangles.begin() + 6, triangles.end()),
              (std::vector<int>{4, 6, 5, 6, 7, 5}));
}

TEST_F(Skidmarks, RefusesWhatCannotBeDrawnAndKeepsTooCloseSectionsOut) {
    VELK_Skidmarks* marks = Marks();
    const int last = Chain(*marks, 3);
    ASSERT_EQ(last, 2);

    // 0.3 m on: its squared distance to the lifted predecessor is still below 0.1.
    EXPECT_EQ(marks->AddSkidMark(At(12.3f), kUp, 0.5f, 0.4f, last), last);
    EXPECT_EQ(marks->numMarks, 3);
    EXPECT_EQ(marks->AddSkidMark(At(12.4f), kUp, 0.5f, 0.4f, last), 3);

    EXPECT_EQ(marks->AddSkidMark(At(20.0f), kUp, -0.1f, 0.4f, -1), -1);
    EXPECT_EQ(marks->AddSkidMark(Vector3(0.0f), kUp, 0.5f, 0.4f, -1), -1);
    EXPECT_EQ(marks->AddSkidMark(At(20.0f), Vector3(0.0f), 0.5f, 0.4f, -1), -1);
    EXPECT_EQ(marks->numMarks, 4);
}

TEST_F(Skidmarks, TheRingWrapsAndDropsQuadsWhosePredecessorIsOverwritten) {
    VELK_Skidmarks* marks = Marks();
    // Sections 0 .. 1029, one chain: the ring holds 6 .. 1029, and a quad needs its
    // predecessor above 6, so sections 8 .. 1029 draw.
    const int last = Chain(*marks, 1030, 1.0f);
    ASSERT_EQ(last, 1029);
    // Section 1024 took slot 0.
    testing_support::ExpectVectorNear(marks->skidmarks[0].pos, Vector3(0.0f, 0.02f, 1025.0f));
    Tick();
    EXPECT_EQ(marks->mesh->vertexCount(), 4 * 1022);

    // A chain number the ring no longer holds starts a new chain rather than join a stranger.
    const int restarted = marks->AddSkidMark(At(2000.0f), kUp, 0.5f, 0.4f, 0);
    EXPECT_EQ(restarted, 1030);
    EXPECT_EQ(marks->skidmarks[1030 % 1024].lastIndex, -1);
}

TEST_F(Skidmarks, AJumpOfMoreThanTenMetresLeavesAnEmptyQuad) {
    VELK_Skidmarks* marks = Marks();
    int last = Chain(*marks, 2);                                  // z 10, 11
    last = marks->AddSkidMark(At(25.0f), kUp, 0.5f, 0.4f, last);  // 14 m on
    marks->AddSkidMark(At(26.0f), kUp, 0.5f, 0.4f, last);
    Tick();
    const engine::Mesh& mesh = *marks->mesh;
    ASSERT_EQ(mesh.vertexCount(), 12);
    for (std::size_t v = 4; v < 8; ++v) EXPECT_EQ(mesh.vertices()[v], Vector3(0.0f));
    const std::vector<int> triangles = mesh.triangles();
    for (std::size_t i = 6; i < 12; ++i) EXPECT_EQ(triangles[i], 0);
    testing_support::ExpectVectorNear(mesh.vertices()[10], Vector3(-0.2f, 0.02f, 26.0f));
}

TEST_F(Skidmarks, CleaningEmptiesTheMeshAndOldChainNumbersDrawNoGhostQuad) {
    VELK_Skidmarks* marks = Marks();
    const int old = Chain(*marks, 20);
    Tick();
    ASSERT_GT(marks->mesh->vertexCount(), 0);

    marks->Clean();
    EXPECT_EQ(marks->numMarks, 0);
    Tick();
    EXPECT_EQ(marks->mesh->vertexCount(), 0);

    // The wheel still holds section 19 of the old marks: it starts afresh.
    EXPECT_EQ(marks->AddSkidMark(At(40.0f), kUp, 0.5f, 0.4f, old), 0);
    EXPECT_EQ(marks->skidmarks[0].lastIndex, -1);
    Tick();
    EXPECT_EQ(marks->mesh->vertexCount(), 0);
}

TEST_F(Skidmarks, TheBackgroundBuildGivesTheMainThreadsMesh) {
    VELK_Skidmarks* marks = Marks();
    // Two wheels' chains side by side and a jump, through the main-thread build.
    int left = -1, right = -1;
    for (int i = 0; i < 30; ++i) {
        const float z = 10.0f + static_cast<float>(i) * (i == 15 ? 20.0f : 0.7f);
        left = marks->AddSkidMark(At(z, -0.8f), kUp, 0.02f * static_cast<float>(i), 0.25f, left);
        right = marks->AddSkidMark(At(z, 0.8f), kUp, 0.5f, 0.25f, right);
    }
    Tick();
    const engine::Mesh immediate = *marks->mesh;
    ASSERT_GT(immediate.vertexCount(), 0);

    BackgroundBuilds();
    marks->mesh->Clear();
    marks->updated = true;
    Tick();
    EXPECT_TRUE(marks->asyncDrawing);
    EXPECT_EQ(marks->mesh->vertexCount(), 0) << "applied only once the worker is done";

    engine::TaskPool::RunManual();
    Tick();
    EXPECT_FALSE(marks->asyncDrawing);
    const engine::Mesh& built = *marks->mesh;
    EXPECT_EQ(built.vertices(), immediate.vertices());
    EXPECT_EQ(built.normals(), immediate.normals());
    EXPECT_EQ(built.tangents(), immediate.tangents());
    EXPECT_EQ(built.triangles(), immediate.triangles());
    EXPECT_EQ(built.colors(), immediate.colors());
    EXPECT_EQ(built.uv(), immediate.uv());
}

TEST_F(Skidmarks, SectionsAddedDuringABackgroundBuildReachTheMeshWithoutAnotherChange) {
    VELK_Skidmarks* marks = Marks();
    BackgroundBuilds();
    const int last = Chain(*marks, 3);
    Tick();
    ASSERT_TRUE(marks->asyncDrawing);

    // The wheels go on while the worker builds from its snapshot.
    marks->AddSkidMark(At(13.0f), kUp, 0.5f, 0.4f, last);
    Tick();
    engine::TaskPool::RunManual();
    Tick();
    EXPECT_EQ(marks->mesh->vertexCount(), 8) << "the snapshot's two quads";
    EXPECT_TRUE(marks->asyncDrawing) << "the pending change started the next build";

    engine::TaskPool::RunManual();
    Tick();
    EXPECT_EQ(marks->mesh->vertexCount(), 12);
    EXPECT_FALSE(marks->asyncDrawing);
}

TEST_F(Skidmarks, AMeshDestroyedDuringABuildDropsTheResult) {
    VELK_Skidmarks* marks = Marks();
    BackgroundBuilds();
    Chain(*marks, 5);
    Tick();
    ASSERT_TRUE(marks->asyncDrawing);
    const std::shared_ptr<engine::Mesh> mesh = marks->mesh;
    engine::Destroy(&marks->object());
    Tick();
    engine::TaskPool::RunManual();
    Tick();
    EXPECT_EQ(mesh->vertexCount(), 0);
}

class SkidmarksManager : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        // The content's road and a second ground with the same kind of mesh.
        auto grounds = std::make_shared<VELK_GroundMaterials>(*VELK_GroundMaterials::Instance());
        VELK_GroundMaterials::GroundMaterialFrictions& grass = grounds->frictions.emplace_back();
        grass.groundMaterial = std::make_shared<engine::PhysicsMaterial>();
        grass.groundMaterial->name = "Grass";
        grass.skidmark = grounds->frictions[0].skidmark;
        engine::Resources::Register("VELK_GroundMaterials", grounds);
    }
};

TEST_F(SkidmarksManager, MakesOneMeshPerGroundNamedAfterIt) {
    VELK_SkidmarksManager* manager = VELK_SkidmarksManager::Instance();
    ASSERT_EQ(manager->skidmarks.size(), 2u);
    ASSERT_EQ(manager->skidmarksIndexes.size(), 2u);
    EXPECT_EQ(manager->skidmarks[0]->object().Name(), "Skidmarks(Clone)_Asphalt");
    EXPECT_EQ(manager->skidmarks[1]->object().Name(), "Skidmarks(Clone)_Grass");
    for (const auto& mesh : manager->skidmarks) {
        EXPECT_EQ(mesh->transform().Parent(), &manager->transform());
        EXPECT_EQ(mesh->transform().Position(), Vector3(0.0f));
    }
}

TEST_F(SkidmarksManager, EachWheelKeepsItsOwnGroundSoWheelsOnTwoGroundsBothMark) {
    VELK_SkidmarksManager* manager = VELK_SkidmarksManager::Instance();
    VELK_SkidmarksManager::Chain leftChain, rightChain;
    int left = -1, right = -1;
    // The left wheels on the road, the right ones on the verge, calling in turn.
    EXPECT_EQ(manager->AddSkidMark(At(10.0f, -0.8f), kUp, 0.5f, 0.25f, left, 0, leftChain), 0);
    EXPECT_EQ(manager->AddSkidMark(At(10.0f, 0.8f), kUp, 0.5f, 0.25f, right, 1, rightChain), -1)
        << "a wheel new to the verge starts there on its next call";
    for (int i = 1; i < 10; ++i) {
        const float z = 10.0f + static_cast<float>(i);
        left = manager->AddSkidMark(At(z, -0.8f), kUp, 0.5f, 0.25f, left, 0, leftChain);
        right = manager->AddSkidMark(At(z, 0.8f), kUp, 0.5f, 0.25f, right, 1, rightChain);
        EXPECT_NE(left, -1);
        EXPECT_NE(right, -1);
    }
    EXPECT_EQ(manager->skidmarks[0]->numMarks, 10);
    EXPECT_EQ(manager->skidmarks[1]->numMarks, 9);
    EXPECT_EQ(manager->skidmarksIndexes[1], right);

    // Onto the road: the chain breaks once, then goes on in the road's mesh.
    EXPECT_EQ(manager->AddSkidMark(At(20.0f, 0.8f), kUp, 0.5f, 0.25f, right, 0, rightChain), -1);
    EXPECT_EQ(manager->AddSkidMark(At(21.0f, 0.8f), kUp, 0.5f, 0.25f, -1, 0, rightChain), 10);
    EXPECT_EQ(manager->AddSkidMark(At(21.0f), kUp, 0.5f, 0.25f, -1, 5, leftChain), -1);
    EXPECT_EQ(manager->AddSkidMark(At(22.0f), kUp, 0.5f, 0.25f, -1, 5, leftChain), -1)
        << "a ground outside the table marks nothing";
}

TEST_F(SkidmarksManager, AChainFromBeforeACleanNeverJoinsNewMarks) {
    VELK_SkidmarksManager* manager = VELK_SkidmarksManager::Instance();
    VELK_SkidmarksManager::Chain a, b;
    int lastA = -1;
    lastA = manager->AddSkidMark(At(10.0f), kUp, 0.5f, 0.25f, lastA, 0, a);
    lastA = manager->AddSkidMark(At(11.0f), kUp, 0.5f, 0.25f, lastA, 0, a);
    ASSERT_EQ(lastA, 1);

    VELK::CleanSkidmarks();
    // Another wheel lays sections 0 .. 2 before the first calls again with its number 1.
    int lastB = -1;
    for (int i = 0; i < 3; ++i)
        lastB = manager->AddSkidMark(At(11.5f + 0.5f * static_cast<float>(i), 0.3f), kUp, 0.5f,
                                     0.25f, lastB, 0, b);
    const int section = manager->AddSkidMark(At(12.0f), kUp, 0.5f, 0.25f, lastA, 0, a);
    EXPECT_EQ(section, 3);
    EXPECT_EQ(manager->skidmarks[0]->skidmarks[3].lastIndex, -1);
}

TEST_F(SkidmarksManager, CleansOneGroundOrAll) {
    VELK_SkidmarksManager* manager = VELK_SkidmarksManager::Instance();
    VELK_SkidmarksManager::Chain road, verge{1, 0};
    manager->AddSkidMark(At(10.0f), kUp, 0.5f, 0.25f, -1, 0, road);
    manager->AddSkidMark(At(10.0f), kUp, 0.5f, 0.25f, -1, 1, verge);

    VELK::CleanSkidmarks(1);
    EXPECT_EQ(manager->skidmarks[0]->numMarks, 1);
    EXPECT_EQ(manager->skidmarks[1]->numMarks, 0);
    VELK::CleanSkidmarks(7);
    VELK::CleanSkidmarks();
    EXPECT_EQ(manager->skidmarks[0]->numMarks, 0);
}

}  // namespace
