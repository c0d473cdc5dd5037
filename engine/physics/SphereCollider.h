#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    Vector3 ShapeOffset(const Vector3& scale) const override { return center_ * scale; }
    bool ContainsShapePoint(const Vector3& p) const override;
    Vector3 ClosestShapePoint(const Vector3& p) const override;
    float ShapeVolume() const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float builtRadius_ = 0.5f;
};

}  // namespace engine
