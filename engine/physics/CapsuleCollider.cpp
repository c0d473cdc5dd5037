#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <glm/gtc/constants.hpp>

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
    direction_ = std::clamp(axis, 0, 2);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) {
    const int a = direction_;
    const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    builtRadius_ = std::max(std::abs(radius_) * across, 1e-4f);
    const float height = std::max(std::abs(height_) * scale[a], 2.0f * builtRadius_);
    builtHalfSegment_ = 0.5f * height - builtRadius_;
    const float segment = 2.0f * builtHalfSegment_;
    switch (a) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(builtRadius_, segment);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(builtRadius_, segment);
        default:
            return std::make_unique<btCapsuleShape>(builtRadius_, segment);
    }
}

bool CapsuleCollider::ContainsShapePoint(const Vector3& p) const {
    Vector3 onAxis(0.0f);
    onAxis[direction_] = std::clamp(p[direction_], -builtHalfSegment_, builtHalfSegment_);
    const Vector3 d = p - onAxis;
    return glm::dot(d, d) <= builtRadius_ * builtRadius_;
}

Vector3 CapsuleCollider::ClosestShapePoint(const Vector3& p) const {
    Vector3 onAxis(0.0f);
    onAxis[direction_] = std::clamp(p[direction_], -builtHalfSegment_, builtHalfSegment_);
    const Vector3 d = p - onAxis;
    const float length = glm::length(d);
    if (length <= builtRadius_) return p;
    return onAxis + d * (builtRadius_ / length);
}

float CapsuleCollider::ShapeVolume() const {
    const float r = builtRadius_;
    return glm::pi<float>() * r * r * (4.0f / 3.0f * r + 2.0f * builtHalfSegment_);
}

}  // namespace engine
