#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/MeshBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/VectorExpect.h"

namespace {

using engine::Bounds;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Vector3;

// The outward axis of the box face a point lies on.
Vector3 FaceAxis(Vector3 position, Vector3 half) {
    const Vector3 scaled = position / half;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(std::abs(scaled[axis]) - 1.0f) > 1e-5f) continue;
        Vector3 n(0.0f);
        n[axis] = scaled[axis] > 0 ? 1.0f : -1.0f;
        return n;
    }
    return Vector3(0.0f);
}

TEST(Mesh, GeneratedBoxRecalculatesOutwardNormalsAndBounds) {
    const Vector3 size(2.0f, 1.0f, 4.0f);
    auto box = MeshBuilder::Box(size);
    ASSERT_EQ(box->vertexCount(), 24);
    ASSERT_EQ(box->triangles().size(), 36u);

    // Overwrite what the builder wrote, so only the recalculation can put them back.
    box->SetNormals({});
    box->SetBounds(Bounds());
    box->RecalculateNormals();
    box->RecalculateBounds();

    ASSERT_EQ(box->normals().size(), 24u);
    // Every triangle's vertices must carry the outward axis of the face the triangle lies on.
    const std::vector<int> triangles = box->triangles();
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const Vector3 centre = (box->vertices()[triangles[t]] + box->vertices()[triangles[t + 1]] +
                                box->vertices()[triangles[t + 2]]) /
                               3.0f;
        const Vector3 outward = FaceAxis(centre, size * 0.5f);
        ASSERT_NE(glm::length(outward), 0.0f);
        for (int k = 0; k < 3; ++k)
            testing_support::ExpectVectorNear(box->normals()[triangles[t + k]], outward);
    }
    testing_support::ExpectVectorNear(box->bounds().center, {0, 0, 0});
    testing_support::ExpectVectorNear(box->bounds().extents, size * 0.5f);
}

TEST(Mesh, GeneratedWheelAndPlaneFaceOutwardWithTheirBounds) {
    auto wheel = MeshBuilder::Cylinder(0.35f, 0.25f, 16);
    testing_support::ExpectVectorNear(wheel->bounds().extents, {0.125f, 0.35f, 0.35f});
    auto built = wheel->normals();
    wheel->RecalculateNormals();
    // Round the side neighbouring strips blend (the seam columns see one strip only), so compare
    // directions: every recalculated normal still points out of the wheel.
    for (int i = 0; i < wheel->vertexCount(); ++i)
        EXPECT_GT(glm::dot(wheel->normals()[i], built[i]), 0.9f) << "vertex " << i;

    auto plane = MeshBuilder::Plane({10.0f, 20.0f});
    plane->RecalculateNormals();
    for (const Vector3& n : plane->normals()) testing_support::ExpectVectorNear(n, {0, 1, 0});
    testing_support::ExpectVectorNear(plane->bounds().extents, {5.0f, 0.0f, 10.0f});
}

TEST(Mesh, FixedBoundsStayThroughWritesAndClearUntilRecalculated) {
    Mesh mesh("marks");
    const Bounds huge(Vector3(0.0f), Vector3(10000.0f));
    mesh.SetBounds(huge);

    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh.SetTriangles({0, 2, 1});
    mesh.Clear();
    mesh.SetVertices({{5, 0, 5}, {6, 0, 5}, {5, 0, 6}});
    testing_support::ExpectVectorNear(mesh.bounds().extents, huge.extents);
    EXPECT_TRUE(mesh.HasFixedBounds());

    mesh.RecalculateBounds();
    testing_support::ExpectVectorNear(mesh.bounds().center, {5.5f, 0.0f, 5.5f});
    // From now on the bounds follow the vertices again.
    mesh.SetVertices({{0, 0, 0}, {2, 2, 2}});
    testing_support::ExpectVectorNear(mesh.bounds().center, {1, 1, 1});
}

TEST(Mesh, RefusesArraysThatDoNotFitAndKeepsItsContents) {
    testing_support::LogCapture log;
    Mesh mesh("part");
    ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));

    EXPECT_FALSE(mesh.SetNormals({{0, 0, 1}}));              // one normal for three vertices
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));              // vertex 3 does not exist
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));                 // not whole triangles
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, 1));           // no second submesh
    EXPECT_FALSE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}}));  // triangles name vertex 2
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 5);

    EXPECT_EQ(mesh.vertexCount(), 3);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(mesh.normals().empty());

    // Submeshes: the whole list is every submesh in order; one list for all makes one submesh.
    ASSERT_TRUE(mesh.SetSubMeshCount(2));
    ASSERT_TRUE(mesh.SetTriangles({2, 1, 0}, 1));
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 2, 1, 0}));
    ASSERT_TRUE(mesh.SetTriangles({1, 2, 0}));
    EXPECT_EQ(mesh.subMeshCount(), 1);
}

}  // namespace
