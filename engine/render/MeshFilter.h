#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh an object shows. `sharedMesh` is the mesh as assigned, shared with whoever
// else holds it; `mesh()` is for writing: its first call gives the filter a copy of its own, and
// from then on both read that copy. A filter copied by Instantiate shares the original's mesh
// until it writes, so two instances never write into one mesh.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other);

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // This filter's own mesh: a copy of the shared one, made once (a new empty mesh when there
    // is none).
    std::shared_ptr<Mesh> mesh();
    std::shared_ptr<const Mesh> mesh() const { return mesh_; }
    // Hands the filter a mesh it may write without copying (one built at run time).
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownsMesh_ = false;
};

}  // namespace engine
