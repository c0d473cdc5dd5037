#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

// Geometry shared by reference (std::shared_ptr) between filters, colliders and content. Arrays
// are read and written whole. Every attribute array is either empty or one entry per vertex; a
// write that would break that, or a triangle list that names a missing vertex, is refused with an
// error logged and leaves the mesh as it was. Triangles wind clockwise seen from the front.
//
// Bounds follow the vertices until they are set explicitly; fixed bounds (a mesh built at run
// time in world space, say) stay through vertex writes and Clear until RecalculateBounds.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;
    // Set by content; game code checks it before reading a mesh it wants to deform.
    bool isReadable = true;

    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }

    // A new vertex count resizes the other non-empty attributes to match; fewer vertices than the
    // triangles name is refused.
    bool SetVertices(std::vector<Vector3> vertices);
    bool SetNormals(std::vector<Vector3> normals);
    bool SetTangents(std::vector<Vector4> tangents);
    bool SetUVs(std::vector<Vector2> uv);
    bool SetColors(std::vector<Color> colors);

    // Always at least one submesh.
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Growing adds empty submeshes; shrinking drops the last ones. Below 1 is refused.
    bool SetSubMeshCount(int count);
    // Every submesh's indices, in submesh order.
    std::vector<int> triangles() const;
    // Empty for a submesh that does not exist.
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Replaces the whole index list: the mesh becomes one submesh.
    bool SetTriangles(std::vector<int> triangles);
    bool SetTriangles(std::vector<int> triangles, int subMesh);

    const Bounds& bounds() const { return bounds_; }
    // Fixes the bounds until RecalculateBounds.
    void SetBounds(const Bounds& bounds);
    bool HasFixedBounds() const { return fixedBounds_; }
    // From the vertices; the bounds follow them again from now on.
    void RecalculateBounds();
    // Per vertex, the area-weighted sum of the normals of the triangles that use it; a vertex in
    // no triangle gets a zero normal.
    void RecalculateNormals();

    // A hint that the arrays are rewritten often; no effect on the kept state.
    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }

    // Drops every array and leaves one empty submesh. Name, flags and fixed bounds stay.
    void Clear();

    // Counts the writes to the arrays, so a renderer uploads a mesh again only after it changed.
    std::uint64_t Revision() const { return revision_; }

private:
    template <class T>
    bool SetAttribute(std::vector<T>& target, std::vector<T>&& values, const char* what);
    bool CheckIndices(const std::vector<int>& triangles) const;
    void FollowVertices();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
    bool fixedBounds_ = false;
    bool dynamic_ = false;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
