#include "engine/desktop/MeshCache.h"

#include <glm/geometric.hpp>

namespace engine::desktop {

namespace {

constexpr int kFloatsPerVertex = 12;

// The mesh's own normals, or smooth ones when it has none.
std::vector<Vector3> NormalsOf(const Mesh& mesh) {
    if (!mesh.normals().empty()) return mesh.normals();
    const auto& v = mesh.vertices();
    std::vector<Vector3> sums(v.size(), Vector3(0.0f));
    const std::vector<int> indices = mesh.triangles();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const auto a = static_cast<std::size_t>(indices[t]);
        const auto b = static_cast<std::size_t>(indices[t + 1]);
        const auto c = static_cast<std::size_t>(indices[t + 2]);
        const Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vector3& n : sums) {
        const float length = glm::length(n);
        n = length > 1e-12f ? n / length : Vector3(0.0f, 1.0f, 0.0f);
    }
    return sums;
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) Free(entry.gpu);
}

void MeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = GpuMesh{};
}

const GpuMesh* MeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto [it, added] = entries_.try_emplace(mesh.get());
    Entry& entry = it->second;
    // The address may be a new mesh where an old one was freed.
    const bool stale = added || entry.source.owner_before(mesh) || mesh.owner_before(entry.source);
    if (stale || entry.revision != mesh->Revision()) {
        entry.source = mesh;
        entry.revision = mesh->Revision();
        Upload(*mesh, entry);
    }
    return entry.empty ? nullptr : &entry.gpu;
}

void MeshCache::Upload(const Mesh& mesh, Entry& entry) {
    ++uploads_;
    const auto& vertices = mesh.vertices();
    std::vector<int> indices;
    std::vector<GpuMesh::Range> ranges;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<int>& part = mesh.GetTriangles(s);
        ranges.push_back({static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(part.size())});
        indices.insert(indices.end(), part.begin(), part.end());
    }
    entry.empty = vertices.empty() || indices.empty();
    if (entry.empty) return;

    const std::vector<Vector3> normals = NormalsOf(mesh);
    const auto& colors = mesh.colors();
    const auto& uvs = mesh.uv();
    std::vector<float> data;
    data.reserve(vertices.size() * kFloatsPerVertex);
    bool translucent = false;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = vertices[i];
        const Vector3& n = normals[i];
        const Color c = colors.empty() ? Color::White() : colors[i];
        translucent = translucent || c.a < 0.999f;
        const Vector2 uv = uvs.empty() ? Vector2(0.0f) : uvs[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
    }

    GpuMesh& gpu = entry.gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(10 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    } else {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    }
    const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 usage);
    std::vector<GLuint> gpuIndices(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(gpuIndices.size() * sizeof(GLuint)), gpuIndices.data(),
                 usage);
    glBindVertexArray(0);
    gpu.subMeshes = std::move(ranges);
    gpu.translucentVertices = translucent;
}

void MeshCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Free(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::desktop
