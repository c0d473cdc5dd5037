#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

void BoxCollider::SetCenter(const Vector3& value) {
    center_ = value;
    MarkShapeDirty();
}
void BoxCollider::SetSize(const Vector3& value) {
    size_ = value;
    MarkShapeDirty();
}
std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3&) {
    return nullptr;
}
bool BoxCollider::ContainsShapePoint(const Vector3&) const {
    return false;
}
Vector3 BoxCollider::ClosestShapePoint(const Vector3& p) const {
    return p;
}
float BoxCollider::ShapeVolume() const {
    return 1.0f;
}

}  // namespace engine
