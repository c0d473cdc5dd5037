#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"

namespace engine {

Collider::Collider() = default;
Collider::Collider(const Collider& other)
    : Component(other),
      sharedMaterial(other.sharedMaterial),
      excludeLayers(other.excludeLayers),
      trigger_(other.trigger_) {}
Collider::~Collider() = default;
void Collider::SetIsTrigger(bool value) {
    trigger_ = value;
}
Rigidbody* Collider::attachedRigidbody() const {
    return body_;
}
Bounds Collider::bounds() const {
    return Bounds(transform().Position(), Vector3(0.0f));
}
Vector3 Collider::ClosestPoint(const Vector3& p) const {
    return p;
}
void Collider::OnEnable() {}
void Collider::OnDisable() {}
void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
}
Vector3 Collider::ShapeOffset(const Vector3&) const {
    return Vector3(0.0f);
}
Quaternion Collider::ShapeRotation() const {
    return IdentityRotation();
}
bool Collider::ContainsShapePoint(const Vector3&) const {
    return false;
}
Vector3 Collider::ClosestShapePoint(const Vector3& p) const {
    return p;
}
float Collider::ShapeVolume() const {
    return 1.0f;
}

}  // namespace engine
