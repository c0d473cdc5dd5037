#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

Collider::Collider() = default;

Collider::Collider(const Collider& other)
    : Component(other),
      sharedMaterial(other.sharedMaterial),
      excludeLayers(other.excludeLayers),
      trigger_(other.trigger_) {}

Collider::~Collider() {
    LeaveWorld();
}

void Collider::LeaveWorld() {
    if (!registered_) return;
    if (PhysicsWorld::Impl* w = World()) w->RemoveCollider(*this);
    registered_ = false;
}

void Collider::SetIsTrigger(bool value) {
    if (trigger_ == value) return;
    trigger_ = value;
    MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
    if (registered_)
        if (PhysicsWorld::Impl* w = World()) w->MarkStructureDirty();
}

void Collider::OnEnable() {
    if (PhysicsWorld::Impl* w = World()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    LeaveWorld();
}

void Collider::EnsureCurrent() const {
    if (!registered_) return;
    if (PhysicsWorld::Impl* w = World(); w && w->structureDirty && !w->syncing) w->SyncStructure();
}

Rigidbody* Collider::attachedRigidbody() const {
    EnsureCurrent();
    return inWorld_ ? body_ : nullptr;
}

Vector3 Collider::WorldScale() const {
    return glm::abs(transform().LossyScale());
}

void Collider::ShapeWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    const Quaternion r = t.Rotation();
    position = t.Position() + r * ShapeOffset(t.LossyScale());
    rotation = r * ShapeRotation();
}

bool Collider::EnsureShape() {
    if (!shape_) {
        builtScale_ = WorldScale();
        shape_ = BuildShape(builtScale_);
        if (shape_) shape_->setUserPointer(this);
        shapeDirty_ = false;
    }
    return shape_ != nullptr;
}

bool Collider::EnsureDetachedShape() {
    if (inWorld_) return shape_ != nullptr;
    if (shape_ && (shapeDirty_ || !PhysicsWorld::Impl::SameScale(WorldScale(), builtScale_))) {
        // Out of the world nothing else holds the shape but our own collision object.
        if (object_) object_->setCollisionShape(nullptr);
        shape_.reset();
    }
    return EnsureShape();
}

Bounds Collider::bounds() const {
    EnsureCurrent();
    // A collider whose enable hook has not run yet (its object woke in the same batch) still has
    // its box.
    if (!enabled() || !object().ActiveInHierarchy() ||
        !const_cast<Collider*>(this)->EnsureDetachedShape())
        return Bounds(transform().Position(), Vector3(0.0f));
    Vector3 position;
    Quaternion rotation;
    ShapeWorldPose(position, rotation);
    btVector3 min, max;
    shape_->getAabb(ToBullet(position, rotation), min, max);
    Bounds b;
    b.SetMinMax(FromBullet(min), FromBullet(max));
    return b;
}

Vector3 Collider::ClosestPoint(const Vector3& worldPoint) const {
    EnsureCurrent();
    if (!const_cast<Collider*>(this)->EnsureDetachedShape()) return worldPoint;
    if (IsConcave()) {
        Vector3 position;
        Quaternion rotation;
        ShapeWorldPose(position, rotation);
        btVector3 min, max;
        shape_->getAabb(ToBullet(position, rotation), min, max);
        Bounds b;
        b.SetMinMax(FromBullet(min), FromBullet(max));
        return b.ClosestPoint(worldPoint);
    }
    Vector3 position;
    Quaternion rotation;
    ShapeWorldPose(position, rotation);
    const Vector3 local = glm::inverse(rotation) * (worldPoint - position);
    return position + rotation * ClosestShapePoint(local);
}

bool Collider::ContainsWorldPoint(const Vector3& worldPoint) const {
    if (!shape_ || IsConcave()) return false;
    Vector3 position;
    Quaternion rotation;
    ShapeWorldPose(position, rotation);
    return ContainsShapePoint(glm::inverse(rotation) * (worldPoint - position));
}

Vector3 Collider::ShapeOffset(const Vector3&) const {
    return Vector3(0.0f);
}

Quaternion Collider::ShapeRotation() const {
    return IdentityRotation();
}

namespace {

Bounds LocalBox(const btCollisionShape& shape) {
    btTransform identity;
    identity.setIdentity();
    btVector3 min, max;
    shape.getAabb(identity, min, max);
    Bounds b;
    b.SetMinMax(FromBullet(min), FromBullet(max));
    return b;
}

}  // namespace

bool Collider::ContainsShapePoint(const Vector3& p) const {
    return shape_ && LocalBox(*shape_).Contains(p);
}

Vector3 Collider::ClosestShapePoint(const Vector3& p) const {
    return shape_ ? LocalBox(*shape_).ClosestPoint(p) : p;
}

float Collider::ShapeVolume() const {
    if (!shape_) return 0.0f;
    const Vector3 s = LocalBox(*shape_).Size();
    return s.x * s.y * s.z;
}

}  // namespace engine
