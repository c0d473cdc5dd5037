#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

constexpr float kMinMass = 1e-7f;
// Bullet's own thresholds (0.8 m/s, 1 rad/s) would put a creeping car to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

Vector3 LinearFactor(RigidbodyConstraints c) {
    return Vector3(HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                   HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                   HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
}

Vector3 AngularFactor(RigidbodyConstraints c) {
    return Vector3(HasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                   HasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                   HasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      drag(other.drag),
      angularDrag(other.angularDrag),
      maxAngularVelocity(other.maxAngularVelocity),
      interpolation(other.interpolation),
      mass_(other.mass_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      constraints_(other.constraints_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()),
      customCenterOfMass_(other.customCenterOfMass_),
      centerOfMass_(other.centerOfMass_),
      customInertia_(other.customInertia_),
      inertia_(other.inertia_),
      inertiaRotation_(other.inertiaRotation_),
      substeps_(other.substeps_) {}

Rigidbody::~Rigidbody() {
    if (registered_)
        if (PhysicsWorld::Impl* w = World()) w->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld::Impl* w = World()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld::Impl* w = World()) w->RemoveBody(*this);
}

void Rigidbody::EnsureCurrent() const {
    if (!registered_) return;
    if (PhysicsWorld::Impl* w = World(); w && w->structureDirty && !w->syncing) w->SyncStructure();
}

// ---------------------------------------------------------------------------------------------
// Settings

void Rigidbody::SetMass(float kilograms) {
    mass_ = std::isfinite(kilograms) ? std::max(kilograms, kMinMass) : 1.0f;
    if (body_) ApplyMassProperties();
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    if (inWorld_) {
        ApplyGravity();
        body_->activate();
    }
}

void Rigidbody::SetIsKinematic(bool value) {
    if (kinematic_ == value) return;
    kinematic_ = value;
    // Bullet files bodies by kind when they are added: take it out and put it back.
    compoundDirty_ = true;
    if (registered_)
        if (PhysicsWorld::Impl* w = World()) w->MarkStructureDirty();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints_ = value;
    velocity_ *= LinearFactor(value);
    angularVelocity_ *= AngularFactor(value);
    if (body_) {
        ApplyFlags();
        body_->setLinearVelocity(body_->getLinearVelocity() * ToBullet(LinearFactor(value)));
        body_->setAngularVelocity(body_->getAngularVelocity() * ToBullet(AngularFactor(value)));
    }
}

Vector3 Rigidbody::velocity() const {
    return inWorld_ ? FromBullet(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (!IsFinite(value)) return;
    velocity_ = value * LinearFactor(constraints_);
    if (velocity_ != Vector3(0.0f)) sleepRequested_ = false;
    if (body_) {
        body_->setLinearVelocity(ToBullet(velocity_));
        if (inWorld_ && velocity_ != Vector3(0.0f)) body_->activate();
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return inWorld_ ? FromBullet(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (!IsFinite(value)) return;
    angularVelocity_ = value * AngularFactor(constraints_);
    const float limit = std::max(maxAngularVelocity, 0.0f);
    if (glm::length(angularVelocity_) > limit)
        angularVelocity_ = glm::normalize(angularVelocity_) * limit;
    if (angularVelocity_ != Vector3(0.0f)) sleepRequested_ = false;
    if (body_) {
        body_->setAngularVelocity(ToBullet(angularVelocity_));
        if (inWorld_ && angularVelocity_ != Vector3(0.0f)) body_->activate();
    }
}

Vector3 Rigidbody::centerOfMass() const {
    EnsureCurrent();
    return centerOfMass_;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    if (!IsFinite(local)) return;
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    if (body_) ApplyMassProperties();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    EnsureCurrent();
    return transform().TransformPoint(centerOfMass_);
}

Vector3 Rigidbody::inertiaTensor() const {
    EnsureCurrent();
    return inertia_;
}

void Rigidbody::SetInertiaTensor(const Vector3& principalMoments) {
    if (!IsFinite(principalMoments)) return;
    customInertia_ = true;
    inertia_ = glm::max(principalMoments, Vector3(0.0f));
    if (body_) ApplyMassProperties();
}

Quaternion Rigidbody::inertiaTensorRotation() const {
    EnsureCurrent();
    return inertiaRotation_;
}

void Rigidbody::ResetInertiaTensor() {
    customInertia_ = false;
    if (body_) ApplyMassProperties();
}

bool Rigidbody::IsSleeping() const {
    if (!inWorld_) return sleepRequested_ && !kinematic_;
    return body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (kinematic_) return;
    if (!inWorld_) {
        // It joins the world asleep, at the next structure sync.
        velocity_ = Vector3(0.0f);
        angularVelocity_ = Vector3(0.0f);
        if (body_) {
            body_->setLinearVelocity(btVector3(0, 0, 0));
            body_->setAngularVelocity(btVector3(0, 0, 0));
        }
        sleepRequested_ = true;
        return;
    }
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    sleepRequested_ = false;
    if (inWorld_) body_->activate(true);
}

void Rigidbody::JoinedWorld() {
    ApplyFlags();
    ApplyGravity();
    if (sleepRequested_ && !kinematic_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setActivationState(ISLAND_SLEEPING);
    }
    sleepRequested_ = false;
}

void Rigidbody::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    substeps_ = {speedThreshold, std::max(stepsBelow, 1), std::max(stepsAbove, 1)};
}

// ---------------------------------------------------------------------------------------------
// Forces

void Rigidbody::Accumulate(const Vector3& linear, const Vector3& angular, ForceMode mode) {
    // A body whose enable hook has not run yet (it woke in the same batch) keeps the force for
    // its first step.
    const bool live = registered_ || (enabled() && object().ActiveInHierarchy());
    if (!live || kinematic_ || !IsFinite(linear) || !IsFinite(angular)) return;
    switch (mode) {
        case ForceMode::Force:
            pending_.force += linear;
            pending_.torque += angular;
            break;
        case ForceMode::Acceleration:
            pending_.acceleration += linear;
            pending_.angularAcceleration += angular;
            break;
        case ForceMode::Impulse:
            pending_.impulse += linear;
            pending_.angularImpulse += angular;
            break;
        case ForceMode::VelocityChange:
            pending_.velocityChange += linear;
            pending_.angularVelocityChange += angular;
            break;
    }
    pending_.any = true;
    sleepRequested_ = false;
    if (inWorld_) body_->activate();
    if (PhysicsWorld::Impl* w = World(); w && w->immediateForces) FlushForces(w->stepLength);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    Accumulate(force, Vector3(0.0f), mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    Accumulate(transform().TransformDirection(force), Vector3(0.0f), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    Accumulate(Vector3(0.0f), torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    Accumulate(Vector3(0.0f), transform().TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                                   ForceMode mode) {
    Accumulate(force, glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::FlushForces(float dt) {
    if (!pending_.any) return;
    const Accumulated a = pending_;
    pending_ = Accumulated{};
    if (!inWorld_ || kinematic_) return;
    body_->updateInertiaTensor();
    const Vector3 dv = (a.force * dt + a.impulse) / mass_ + a.acceleration * dt + a.velocityChange;
    const btVector3 angularImpulse = ToBullet(a.torque * dt + a.angularImpulse);
    const Vector3 dw = FromBullet(body_->getInvInertiaTensorWorld() * angularImpulse) +
                       a.angularAcceleration * dt + a.angularVelocityChange;
    body_->setLinearVelocity(body_->getLinearVelocity() +
                             ToBullet(dv * LinearFactor(constraints_)));
    body_->setAngularVelocity(body_->getAngularVelocity() +
                              ToBullet(dw * AngularFactor(constraints_)));
    body_->activate();
}

void Rigidbody::ApplyDamping(float dt) {
    if (!inWorld_ || kinematic_ || IsSleeping()) return;
    if (drag > 0.0f) body_->setLinearVelocity(body_->getLinearVelocity() / (1.0f + drag * dt));
    if (angularDrag > 0.0f)
        body_->setAngularVelocity(body_->getAngularVelocity() / (1.0f + angularDrag * dt));
}

void Rigidbody::ClampAngularVelocity() {
    if (!inWorld_ || kinematic_) return;
    const btVector3 w = body_->getAngularVelocity();
    const float limit = std::max(maxAngularVelocity, 0.0f);
    const float length = w.length();
    if (length > limit && length > 0.0f) body_->setAngularVelocity(w * (limit / length));
}

// ---------------------------------------------------------------------------------------------
// The Bullet side

void Rigidbody::CreateBody() {
    if (body_) return;
    emptyShape_ = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, emptyShape_.get(),
                                                  btVector3(1, 1, 1));
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(kBodyObject);
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setLinearVelocity(ToBullet(velocity_));
    body_->setAngularVelocity(ToBullet(angularVelocity_));
}

Rigidbody::Pose Rigidbody::RelativeToObject(const Vector3& worldPosition,
                                            const Quaternion& worldRotation) const {
    const Transform& t = transform();
    const Quaternion inverse = glm::inverse(t.Rotation());
    return {inverse * (worldPosition - t.Position()), glm::normalize(inverse * worldRotation)};
}

void Rigidbody::BuildCompound(std::vector<Collider*> solids) {
    solids_ = std::move(solids);
    solidPoses_.clear();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids_.size()));
    for (std::size_t i = 0; i < solids_.size(); ++i) {
        Collider* c = solids_[i];
        Vector3 position;
        Quaternion rotation;
        c->ShapeWorldPose(position, rotation);
        solidPoses_.push_back(RelativeToObject(position, rotation));
        c->childIndex_ = static_cast<int>(i);
        compound->addChildShape(ToBullet(solidPoses_[i].position, solidPoses_[i].rotation),
                                c->shape_.get());
    }
    body_->setCollisionShape(solids_.empty() ? static_cast<btCollisionShape*>(emptyShape_.get())
                                             : compound.get());
    compound_ = std::move(compound);
    frame_ = Pose{};
    ApplyMassProperties();
}

void Rigidbody::ApplyMassProperties() {
    const Transform& t = transform();
    const Vector3 objectPosition = t.Position();
    const Quaternion objectRotation = t.Rotation();

    // The colliders' own centre and principal axes, mass spread by volume.
    Vector3 autoCenter(0.0f);
    Quaternion autoRotation = IdentityRotation();
    Vector3 autoInertia = Vector3(mass_ / 6.0f);  // a 1 m cube when there is nothing to go by
    if (solids_.size() == 1 && !solids_[0]->IsConcave()) {
        // One solid: its own frame is principal (our shapes' inertia is diagonal in it).
        autoCenter = solidPoses_[0].position;
        autoRotation = solidPoses_[0].rotation;
        btVector3 inertia;
        solids_[0]->shape_->calculateLocalInertia(mass_, inertia);
        autoInertia = FromBullet(inertia);
    } else if (compound_ && !solids_.empty()) {
        std::vector<float> volumes;
        float total = 0.0f;
        for (Collider* c : solids_) {
            const float v = c->IsConcave() ? 0.0f : std::max(c->ShapeVolume(), 0.0f);
            volumes.push_back(v);
            total += v;
        }
        if (total > 0.0f) {
            btCompoundShape objectFrame(false, static_cast<int>(solids_.size()));
            std::vector<btScalar> masses;
            for (std::size_t i = 0; i < solids_.size(); ++i) {
                if (volumes[i] <= 0.0f) continue;
                objectFrame.addChildShape(
                    ToBullet(solidPoses_[i].position, solidPoses_[i].rotation),
                    solids_[i]->shape_.get());
                masses.push_back(mass_ * volumes[i] / total);
            }
            btTransform principal;
            btVector3 inertia;
            objectFrame.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
            autoCenter = FromBullet(principal.getOrigin());
            autoRotation = glm::normalize(FromBullet(principal.getRotation()));
            autoInertia = FromBullet(inertia);
        }
    }
    if (!customCenterOfMass_)
        centerOfMass_ = t.InverseTransformPoint(objectPosition + objectRotation * autoCenter);
    if (!customInertia_) {
        inertia_ = autoInertia;
        inertiaRotation_ = autoRotation;
    }

    const Pose oldFrame = frame_;
    frame_.position =
        glm::inverse(objectRotation) * (t.TransformPoint(centerOfMass_) - objectPosition);
    frame_.rotation = inertiaRotation_;
    const btTransform frame = ToBullet(frame_.position, frame_.rotation);
    const btTransform frameInverse = frame.inverse();
    if (compound_) {
        for (std::size_t i = 0; i < solids_.size(); ++i)
            compound_->updateChildTransform(
                static_cast<int>(i),
                frameInverse * ToBullet(solidPoses_[i].position, solidPoses_[i].rotation), false);
        compound_->recalculateLocalAabb();
    }
    ChooseShape();

    // The material keeps its motion: the new centre moves with the old one's spin.
    const btVector3 shift = ToBullet(objectRotation * (frame_.position - oldFrame.position));
    body_->setLinearVelocity(body_->getLinearVelocity() + body_->getAngularVelocity().cross(shift));
    body_->setCenterOfMassTransform(ToBullet(objectPosition, objectRotation) * frame);
    if (kinematic_)
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
    else
        body_->setMassProps(mass_, ToBullet(inertia_));
    body_->updateInertiaTensor();
    if (inWorld_)
        if (PhysicsWorld::Impl* w = World()) w->world->updateSingleAabb(body_.get());
}

void Rigidbody::ChooseShape() {
    // A lone collider at the centre of mass is the body's shape itself: Bullet's compound costs
    // a good part of a step.
    btCollisionShape* wanted = emptyShape_.get();
    if (solids_.size() == 1) {
        const btTransform& child = compound_->getChildTransform(0);
        const bool atFrame = child.getOrigin().length2() < 1e-12f &&
                             std::abs(std::abs(child.getRotation().w()) - 1.0f) < 1e-7f;
        wanted = atFrame ? solids_[0]->shape_.get() : compound_.get();
    } else if (!solids_.empty()) {
        wanted = compound_.get();
    }
    if (body_->getCollisionShape() == wanted) return;
    PhysicsWorld::Impl* w = inWorld_ ? World() : nullptr;
    // Bullet keeps collision algorithms per shape kind: the body goes out and back in.
    if (w) w->world->removeRigidBody(body_.get());
    body_->setCollisionShape(wanted);
    if (w) {
        w->world->addRigidBody(body_.get(), -1, -1);
        ApplyFlags();
        ApplyGravity();
    }
}

void Rigidbody::ApplyFlags() {
    int flags = body_->getCollisionFlags();
    if (kinematic_)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    body_->setLinearFactor(ToBullet(LinearFactor(constraints_)));
    body_->setAngularFactor(ToBullet(AngularFactor(constraints_)));
    body_->setDamping(0.0f, 0.0f);
    if (kinematic_)
        body_->forceActivationState(DISABLE_DEACTIVATION);
    else if (body_->getActivationState() == DISABLE_DEACTIVATION ||
             body_->getActivationState() == ISLAND_SLEEPING)
        body_->forceActivationState(ACTIVE_TAG);
}

void Rigidbody::ApplyGravity() {
    const bool on = useGravity_ && !kinematic_;
    body_->setGravity(on ? ToBullet(Physics::gravity()) : btVector3(0, 0, 0));
}

Rigidbody::Pose Rigidbody::ObjectPose() const {
    const btTransform& w = body_->getWorldTransform();
    const Quaternion rotation =
        glm::normalize(FromBullet(w.getRotation()) * glm::inverse(frame_.rotation));
    return {FromBullet(w.getOrigin()) - rotation * frame_.position, rotation};
}

void Rigidbody::Teleport() {
    const Transform& t = transform();
    body_->setCenterOfMassTransform(ToBullet(t.Position(), t.Rotation()) *
                                    ToBullet(frame_.position, frame_.rotation));
    if (!kinematic_) body_->activate();
}

}  // namespace engine
