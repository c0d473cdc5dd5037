#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& value) {
    center_ = value;
    MarkShapeDirty();
}
void CapsuleCollider::SetRadius(float value) {
    radius_ = value;
    MarkShapeDirty();
}
void CapsuleCollider::SetHeight(float value) {
    height_ = value;
    MarkShapeDirty();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis;
    MarkShapeDirty();
}
std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3&) {
    return nullptr;
}
bool CapsuleCollider::ContainsShapePoint(const Vector3&) const {
    return false;
}
Vector3 CapsuleCollider::ClosestShapePoint(const Vector3& p) const {
    return p;
}
float CapsuleCollider::ShapeVolume() const {
    return 1.0f;
}

}  // namespace engine
