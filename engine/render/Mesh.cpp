#include "engine/render/Mesh.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

const std::vector<int> kNoTriangles;

int HighestIndex(const std::vector<std::vector<int>>& subMeshes) {
    int highest = -1;
    for (const auto& indices : subMeshes)
        for (int i : indices) highest = std::max(highest, i);
    return highest;
}

}  // namespace

template <class T>
bool Mesh::SetAttribute(std::vector<T>& target, std::vector<T>&& values, const char* what) {
    if (!values.empty() && values.size() != vertices_.size()) {
        Log::Error("Mesh '" + name + "': " + what + " has " + std::to_string(values.size()) +
                   " entries but the mesh has " + std::to_string(vertices_.size()) + " vertices");
        return false;
    }
    target = std::move(values);
    ++revision_;
    return true;
}

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
    const int highest = HighestIndex(subMeshes_);
    if (highest >= static_cast<int>(vertices.size())) {
        Log::Error("Mesh '" + name + "': " + std::to_string(vertices.size()) +
                   " vertices are fewer than the triangles reference");
        return false;
    }
    const std::size_t count = vertices.size();
    vertices_ = std::move(vertices);
    if (!normals_.empty()) normals_.resize(count);
    if (!tangents_.empty()) tangents_.resize(count);
    if (!uv_.empty()) uv_.resize(count);
    if (!colors_.empty()) colors_.resize(count);
    FollowVertices();
    ++revision_;
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    return SetAttribute(normals_, std::move(normals), "normals");
}

bool Mesh::SetTangents(std::vector<Vector4> tangents) {
    return SetAttribute(tangents_, std::move(tangents), "tangents");
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
    return SetAttribute(uv_, std::move(uv), "uv");
}

bool Mesh::SetColors(std::vector<Color> colors) {
    return SetAttribute(colors_, std::move(colors), "colors");
}

bool Mesh::SetSubMeshCount(int count) {
    if (count < 1) {
        Log::Error("Mesh '" + name + "': a mesh has at least one submesh");
        return false;
    }
    subMeshes_.resize(static_cast<std::size_t>(count));
    ++revision_;
    return true;
}

std::vector<int> Mesh::triangles() const {
    if (subMeshes_.size() == 1) return subMeshes_.front();
    std::vector<int> all;
    for (const auto& indices : subMeshes_) all.insert(all.end(), indices.begin(), indices.end());
    return all;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNoTriangles;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

bool Mesh::CheckIndices(const std::vector<int>& triangles) const {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': the triangle list length " +
                   std::to_string(triangles.size()) + " is not a multiple of 3");
        return false;
    }
    for (int i : triangles) {
        if (i < 0 || i >= vertexCount()) {
            Log::Error("Mesh '" + name + "': triangle index " + std::to_string(i) +
                       " is outside the " + std::to_string(vertexCount()) + " vertices");
            return false;
        }
    }
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (!CheckIndices(triangles)) return false;
    // Moved in: assign(1, ...) would copy the list.
    subMeshes_.resize(1);
    subMeshes_.front() = std::move(triangles);
    ++revision_;
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh '" + name + "': submesh " + std::to_string(subMesh) + " does not exist (" +
                   std::to_string(subMeshCount()) + " submeshes)");
        return false;
    }
    if (!CheckIndices(triangles)) return false;
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    ++revision_;
    return true;
}

void Mesh::SetBounds(const Bounds& bounds) {
    bounds_ = bounds;
    fixedBounds_ = true;
}

void Mesh::RecalculateBounds() {
    fixedBounds_ = false;
    FollowVertices();
}

void Mesh::FollowVertices() {
    if (fixedBounds_) return;
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 min = vertices_.front();
    Vector3 max = min;
    for (const Vector3& v : vertices_) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    bounds_.SetMinMax(min, max);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3(0.0f));
    for (const auto& indices : subMeshes_) {
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const auto a = static_cast<std::size_t>(indices[t]);
            const auto b = static_cast<std::size_t>(indices[t + 1]);
            const auto c = static_cast<std::size_t>(indices[t + 2]);
            // Unnormalised: its length is twice the triangle's area, which weights the sum.
            const Vector3 face =
                glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (Vector3& n : sums) {
        const float length = glm::length(n);
        n = length > 1e-12f ? n / length : Vector3(0.0f);
    }
    normals_ = std::move(sums);
    ++revision_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    FollowVertices();
    ++revision_;
}

}  // namespace engine
