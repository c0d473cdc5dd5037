#include "engine/render/MeshFilter.h"

namespace engine {

MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    if (mesh != mesh_) ownsMesh_ = false;
    mesh_ = std::move(mesh);
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!ownsMesh_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        ownsMesh_ = true;
    }
    return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownsMesh_ = mesh_ != nullptr;
}

}  // namespace engine
