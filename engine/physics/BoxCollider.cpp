#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {

// Bullet needs some thickness; flat boxes (a road plate of zero height) get a millimetre.
constexpr float kMinHalfExtent = 0.0005f;

}  // namespace

void BoxCollider::SetCenter(const Vector3& value) {
    center_ = value;
    MarkShapeDirty();
}

void BoxCollider::SetSize(const Vector3& value) {
    size_ = value;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) {
    halfExtents_ = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(kMinHalfExtent));
    return std::make_unique<btBoxShape>(ToBullet(halfExtents_));
}

bool BoxCollider::ContainsShapePoint(const Vector3& p) const {
    const Vector3 a = glm::abs(p);
    return a.x <= halfExtents_.x && a.y <= halfExtents_.y && a.z <= halfExtents_.z;
}

Vector3 BoxCollider::ClosestShapePoint(const Vector3& p) const {
    return glm::clamp(p, -halfExtents_, halfExtents_);
}

float BoxCollider::ShapeVolume() const {
    return 8.0f * halfExtents_.x * halfExtents_.y * halfExtents_.z;
}

}  // namespace engine
