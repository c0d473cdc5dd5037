#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z); height counts the caps and is
// never less than twice the radius.
class CapsuleCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    Vector3 ShapeOffset(const Vector3& scale) const override { return center_ * scale; }
    bool ContainsShapePoint(const Vector3& p) const override;
    Vector3 ClosestShapePoint(const Vector3& p) const override;
    float ShapeVolume() const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
    float builtRadius_ = 0.5f;
    float builtHalfSegment_ = 0.5f;  // half the distance between the cap centres
};

}  // namespace engine
