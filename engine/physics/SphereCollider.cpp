#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

void SphereCollider::SetCenter(const Vector3& value) {
    center_ = value;
    MarkShapeDirty();
}
void SphereCollider::SetRadius(float value) {
    radius_ = value;
    MarkShapeDirty();
}
std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3&) {
    return nullptr;
}
bool SphereCollider::ContainsShapePoint(const Vector3&) const {
    return false;
}
Vector3 SphereCollider::ClosestShapePoint(const Vector3& p) const {
    return p;
}
float SphereCollider::ShapeVolume() const {
    return 1.0f;
}

}  // namespace engine
