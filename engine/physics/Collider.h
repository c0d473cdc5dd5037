#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsMaterial;
class PhysicsWorld;
class Rigidbody;

// Base of the collision shapes. A collider belongs to the nearest body on its object or above it
// (descendants that carry a body of their own start a new one); without one it is static. Solid
// colliders of a body form its compound shape; a trigger is its own overlap volume that moves with
// its body. The collider's layer is its object's.
class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    // None: the default material values.
    std::shared_ptr<PhysicsMaterial> sharedMaterial;
    // Layers this collider never touches, one bit per layer (both sides' masks count).
    std::uint32_t excludeLayers = 0;

    bool isTrigger() const { return trigger_; }
    void SetIsTrigger(bool value);

    // The body this collider moves with; none for a static collider or one outside the world.
    Rigidbody* attachedRigidbody() const;
    // World axis-aligned box around the shape, from the shape and the transform whether or not
    // the collider has joined the world yet; empty at the object's position while the collider
    // is disabled or inactive.
    Bounds bounds() const;
    // The point of the shape nearest to the given world point; the point itself when inside.
    // Triangle meshes and terrains answer on their bounds.
    Vector3 ClosestPoint(const Vector3& worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when a shape setting changed.
    void MarkShapeDirty();

    // The shape in its own frame, built with the collider's world scale baked in.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) = 0;
    // The shape's frame relative to the (unscaled) transform of the collider's object.
    virtual Vector3 ShapeOffset(const Vector3& scale) const;
    virtual Quaternion ShapeRotation() const;
    // Triangle meshes and terrains: no inside, no mass, no place in a moving body.
    virtual bool IsConcave() const { return false; }
    // In the shape frame. The defaults answer on the shape's box.
    virtual bool ContainsShapePoint(const Vector3& p) const;
    virtual Vector3 ClosestShapePoint(const Vector3& p) const;
    // m³, to spread a body's mass over its colliders.
    virtual float ShapeVolume() const;

    const btCollisionShape* Shape() const { return shape_.get(); }
    // Subclasses owning data the built shape reads call this first in their destructor.
    void LeaveWorld();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    // The world pose of the shape frame.
    void ShapeWorldPose(Vector3& position, Quaternion& rotation) const;
    Vector3 WorldScale() const;
    // Builds the shape when there is none; false when the settings give no shape.
    bool EnsureShape();
    // Outside the world the shape is built (again when stale) for reads: bounds and closest
    // points come from the shape and the transform whether or not the collider has joined.
    bool EnsureDetachedShape();
    // Brings pending structure changes into the world before a read.
    void EnsureCurrent() const;
    // For queries: inside the solid shape (never for triangle meshes and terrains).
    bool ContainsWorldPoint(const Vector3& worldPoint) const;

    bool trigger_ = false;
    std::unique_ptr<btCollisionShape> shape_;
    Vector3 builtScale_{0.0f};
    bool shapeDirty_ = true;
    // Its own collision object when static or a trigger.
    std::unique_ptr<btCollisionObject> object_;
    Rigidbody* body_ = nullptr;
    int childIndex_ = -1;
    bool registered_ = false;
    bool inWorld_ = false;
    // In the world as its own object (static or trigger), else as a child of its body.
    bool ownObject_ = false;
    std::uint64_t syncedPoseVersion_ = ~std::uint64_t{0};
};

}  // namespace engine
