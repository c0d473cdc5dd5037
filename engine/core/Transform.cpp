/*
 * Treats each node's local position, rotation and scale as the source of truth and derives the
 * world matrix and rotation on demand. Setters write local values, converting world input through
 * the parent, and end in MarkMoved, which flags the subtree; the next world read passes through
 * UpdateWorld, which refreshes the ancestors first. Changes of parent or sibling order are also
 * reported to the Runtime when there is one.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"

namespace engine {

namespace {

// Scaling the rotation's columns and then setting the translation column equals T * R * S: a point
// is scaled first, then rotated, then moved.
Matrix4 Trs(const Vector3& p, const Quaternion& q, const Vector3& s) {
    Matrix4 m = glm::mat4_cast(q);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(p, 1.0f);
    return m;
}

// An axis with zero scale yields 0 instead of infinity or NaN, so a flattened parent doesn't spoil
// its children's local values.
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    auto d = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

}  // namespace

const std::shared_ptr<Life>& Transform::LifeToken() const {
    return owner_->LifeToken();
}

// Visits the whole subtree even where a node is already dirty: stopping there would leave
// poseVersion_ unchanged for a second move made before the next read. The cost of a setter thus
// grows with the number of descendants.
void Transform::MarkMoved() {
    worldDirty_ = true;
    ++poseVersion_;
    for (Transform* c : children_) c->MarkMoved();
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    const Matrix4 local = Trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        world_ = parent_->LocalToWorldMatrix() * local;
        // Tracked apart from the matrix, whose columns also carry scale and can't be turned
        // directly into a quaternion.
        worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkMoved();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkMoved();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkMoved();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkMoved();
}

Vector3 Transform::LocalEulerAngles() const {
    return engine::EulerAngles(localRotation_);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Euler(degrees));
}

Vector3 Transform::EulerAngles() const {
    return engine::EulerAngles(Rotation());
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Euler(degrees));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion q = Euler(eulerDegrees);
    // With q on the right the turn is about the object's own axes; on the left of the world
    // rotation it is about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return Vector3(world_[3]);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

// Multiplies the scales per axis and ignores rotation between levels. With a parent scale of (2,
// 1, 1) and a child turned 90 degrees about z, the result is (2, 1, 1) although the child is
// stretched along its own y.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkMoved();
}

void Transform::SetRotation(const Quaternion& q) {
    // Under a parent turned 90 degrees about y, a world turn of 120 degrees about y is stored as
    // 30.
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : glm::normalize(q);
    MarkMoved();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    // One call covers both values, so poseVersion_ rises once, not twice as with the separate
    // setters.
    MarkMoved();
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

// Inverted anew on each call, not cached.
Matrix4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undo position, rotation and scale in turn; exact for the unsheared case.
    const Vector3 local = glm::inverse(Rotation()) * (p - Position());
    return SafeDivide(local, LossyScale());
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(Rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    // The w of 0 drops the translation but keeps rotation and scale.
    return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return SafeDivide(glm::inverse(Rotation()) * v, LossyScale());
}

void Transform::Translate(const Vector3& delta, Space space) {
    const Vector3 worldDelta = space == Space::Self ? TransformDirection(delta) : delta;
    SetPosition(Position() + worldDelta);
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    const Quaternion q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point is rotated and the object turns with it: from (1, 0, 0), 180
    // degrees about y around the origin leads to (-1, 0, 0).
    SetPositionAndRotation(point + q * (Position() - point), q * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 forward = target - Position();
    if (glm::dot(forward, forward) < 1e-10f) return;
    // Left-handed look: +z towards the target, +y as close to worldUp as possible.
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(worldUp, f);
    // The cross product vanishes when the view runs along worldUp, so +z stands in for up; if the
    // view runs along z too, a fixed right axis is used. Looking straight up with worldUp +y gives
    // r = (-1, 0, 0) and an up of +z.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(Vector3(0, 0, 1), f);
    if (glm::dot(r, r) < 1e-10f) r = Vector3(1, 0, 0);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    SetRotation(glm::quat_cast(m));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsChildOf(*this))) return;  // no cycles
    // The world pose has to be read before relinking, as LossyScale and a dirty matrix would
    // otherwise use the new parent.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    Transform* old = parent_;
    if (old) std::erase(old->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * worldRot);
            // A world scale of 2 under a parent of scale 4 becomes a local 0.5.
            localScale_ = SafeDivide(worldScale, parent_->LossyScale());
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkMoved();
    if (Runtime* rt = Runtime::Current()) rt->OnParentChanged(*owner_, old);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->owner_->Name() == name) return c;
    return nullptr;
}

int Transform::SiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (parent_) {
        list = &parent_->children_;
    } else if (Scene* s = owner_->GetScene()) {
        // Scene roots are stored as objects, so their transforms are gathered into a list that can
        // be searched like children_.
        for (SceneObject* o : s->Roots()) roots.push_back(&o->transform());
        list = &roots;
    }
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        // Removed before clamping, so index is the final position: moving A to 2 in A, B, C leaves
        // B, C and inserts at the end, giving B, C, A. Larger values also mean last, negative ones
        // first.
        list.erase(it);
        const auto at =
            static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    if (parent_)
        move(parent_->children_, this);
    else if (Scene* s = owner_->GetScene())
        move(s->roots_, owner_);
    if (Runtime* rt = Runtime::Current()) rt->MarkStructureChanged();
}

// Also true for the transform itself, and for descendants at any depth.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Each SetParent call erases the child from children_, which is what ends the loop. World poses
// are kept.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
