#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>

#include "engine/render/Mesh.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), mesh_(other.mesh_), convex_(other.convex_) {}
MeshCollider::~MeshCollider() = default;
void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    MarkShapeDirty();
}
void MeshCollider::SetConvex(bool value) {
    convex_ = value;
    MarkShapeDirty();
}
std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3&) {
    return nullptr;
}
bool MeshCollider::ContainsShapePoint(const Vector3&) const {
    return false;
}
Vector3 MeshCollider::ClosestShapePoint(const Vector3& p) const {
    return p;
}

}  // namespace engine
