#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::desktop {

// A mesh on the GPU: one interleaved vertex buffer (position, normal, colour, UV) and one index
// buffer holding every submesh one after the other.
struct GpuMesh {
    struct Range {
        GLsizei first = 0;  // indices into the index buffer
        GLsizei count = 0;
    };

    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<Range> subMeshes;
    // Some vertex colour is see-through (skid marks fade by it), so it draws blended.
    bool translucentVertices = false;
};

// Meshes are uploaded on first sight and again only when their revision moved on; an entry
// whose mesh asset is gone is freed at the end of the frame.
class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // None for a mesh without triangles.
    const GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    void EndFrame();

    // Every upload made, first ones and changes alike.
    std::uint64_t UploadCount() const { return uploads_; }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        std::uint64_t revision = 0;
        GpuMesh gpu;
        bool empty = false;
    };

    void Upload(const Mesh& mesh, Entry& entry);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::uint64_t uploads_ = 0;
};

}  // namespace engine::desktop
