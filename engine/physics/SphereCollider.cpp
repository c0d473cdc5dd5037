#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace engine {

void SphereCollider::SetCenter(const Vector3& value) {
    center_ = value;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float value) {
    radius_ = value;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) {
    builtRadius_ = std::max(std::abs(radius_) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
    return std::make_unique<btSphereShape>(builtRadius_);
}

bool SphereCollider::ContainsShapePoint(const Vector3& p) const {
    return glm::dot(p, p) <= builtRadius_ * builtRadius_;
}

Vector3 SphereCollider::ClosestShapePoint(const Vector3& p) const {
    const float length = glm::length(p);
    if (length <= builtRadius_) return p;
    return p * (builtRadius_ / length);
}

float SphereCollider::ShapeVolume() const {
    return 4.0f / 3.0f * glm::pi<float>() * builtRadius_ * builtRadius_ * builtRadius_;
}

}  // namespace engine
