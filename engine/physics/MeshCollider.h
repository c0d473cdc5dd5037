#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace engine {

class Mesh;

// A collider from a mesh's vertices and triangles: its convex hull when convex, else the triangles
// themselves (static or kinematic bodies only; internal edges are smoothed so bodies slide over
// the seams). Setting the mesh again picks up changes to its arrays.
class MeshCollider : public Collider {
public:
    MeshCollider();
    MeshCollider(const MeshCollider& other);
    ~MeshCollider() override;

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool value);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    bool IsConcave() const override { return !convex_; }
    bool ContainsShapePoint(const Vector3& p) const override;
    Vector3 ClosestShapePoint(const Vector3& p) const override;

private:
    struct Face {
        Vector3 normal;
        float offset;  // plane: normal·p = offset
        std::vector<Vector3> corners;
    };

    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
    // What the built shape points at (Bullet keeps no copy of triangle data).
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> triangles_;
    std::unique_ptr<btTriangleInfoMap> edgeInfo_;
    // The hull's faces, for point tests.
    std::vector<Face> faces_;
};

}  // namespace engine
