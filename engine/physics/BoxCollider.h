#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size around a centre, both in the object's local space.
class BoxCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& value);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    Vector3 ShapeOffset(const Vector3& scale) const override { return center_ * scale; }
    bool ContainsShapePoint(const Vector3& p) const override;
    Vector3 ClosestShapePoint(const Vector3& p) const override;
    float ShapeVolume() const override;

private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
    Vector3 halfExtents_{0.5f};  // scaled, as built
};

}  // namespace engine
