#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

// Bodies, colliders and joints joining and leaving the simulation, and the structure sync that
// brings what changed since the last step into Bullet.

namespace engine {

namespace {

template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

Rigidbody* FindBody(const Collider& c) {
    return c.object().GetComponentInParent<Rigidbody>(true);
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
    return d;
}

}  // namespace

bool PhysicsWorld::Impl::SameScale(const Vector3& a, const Vector3& b) {
    const Vector3 d = glm::abs(a - b);
    return d.x <= 1e-6f * std::max(1.0f, std::abs(a.x)) &&
           d.y <= 1e-6f * std::max(1.0f, std::abs(a.y)) &&
           d.z <= 1e-6f * std::max(1.0f, std::abs(a.z));
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Impl::AddBody(Rigidbody& body) {
    if (body.registered_) return;
    bodies.push_back(&body);
    body.registered_ = true;
    wheels.BodiesChanged();
    body.CreateBody();
    body.compoundDirty_ = true;
    structureDirty = true;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& body) {
    if (!body.registered_) return;
    EraseOne(bodies, &body);
    body.registered_ = false;
    wheels.BodiesChanged();
    RemoveConstraintsOf(body);
    if (body.inWorld_) {
        body.velocity_ = FromBullet(body.body_->getLinearVelocity());
        body.angularVelocity_ = FromBullet(body.body_->getAngularVelocity());
        world->removeRigidBody(body.body_.get());
        body.inWorld_ = false;
    }
    for (Collider* c : body.triggers_) {
        world->removeCollisionObject(c->object_.get());
        c->inWorld_ = false;
        c->ownObject_ = false;
        c->body_ = nullptr;
    }
    for (Collider* c : body.solids_) {
        c->inWorld_ = false;
        c->body_ = nullptr;
        c->childIndex_ = -1;
    }
    body.triggers_.clear();
    body.solids_.clear();
    body.solidPoses_.clear();
    if (body.body_) body.body_->setCollisionShape(body.emptyShape_.get());
    body.compound_.reset();
    body.pending_ = {};
    structureDirty = true;
}

void PhysicsWorld::Impl::AddCollider(Collider& collider) {
    if (collider.registered_) return;
    colliders.push_back(&collider);
    collider.registered_ = true;
    structureDirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider& collider) {
    if (!collider.registered_) return;
    EraseOne(colliders, &collider);
    collider.registered_ = false;
    Detach(collider);
    structureDirty = true;
}

void PhysicsWorld::Impl::Detach(Collider& c) {
    if (!c.inWorld_) return;
    Rigidbody* body = c.body_;
    c.inWorld_ = false;
    c.body_ = nullptr;
    c.childIndex_ = -1;
    if (c.ownObject_) {
        world->removeCollisionObject(c.object_.get());
        c.ownObject_ = false;
        if (body) EraseOne(body->triggers_, &c);
        return;
    }
    // The compound points at the collider's shape: rebuild it now, not at the next step.
    if (body) {
        EraseOne(body->solids_, &c);
        RebuildBody(*body);
    }
}

void PhysicsWorld::Impl::Attach(Collider& c, Rigidbody* body) {
    if (body && !body->registered_) return;  // its body is disabled: out with it
    if (!c.EnsureShape()) return;
    if (body && !c.trigger_) {
        if (c.IsConcave() && !body->kinematic_) {
            Log::Error(c.ToString() +
                       ": a triangle mesh or terrain cannot move with a non-kinematic body");
            return;
        }
        c.body_ = body;
        c.inWorld_ = true;
        c.ownObject_ = false;
        body->compoundDirty_ = true;
        return;
    }
    if (!c.object_) {
        c.object_ = std::make_unique<btCollisionObject>();
        c.object_->setUserPointer(&c);
        c.object_->setUserIndex(kColliderObject);
    }
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.shape_.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.IsConcave()) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    o.setCollisionFlags(flags);
    Vector3 position;
    Quaternion rotation;
    c.ShapeWorldPose(position, rotation);
    o.setWorldTransform(ToBullet(position, rotation));
    world->addCollisionObject(&o, kAllFilter, kAllFilter);
    // Never simulated; moved by hand.
    o.forceActivationState(ISLAND_SLEEPING);
    world->updateSingleAabb(&o);
    c.body_ = body;
    c.inWorld_ = true;
    c.ownObject_ = true;
    if (body) body->triggers_.push_back(&c);
}

void PhysicsWorld::Impl::Resolve(Collider& c) {
    Rigidbody* want = FindBody(c);
    const bool scaleChanged = c.shape_ && !SameScale(c.WorldScale(), c.builtScale_);
    const bool roleChanged = c.inWorld_ && c.ownObject_ != (want == nullptr || c.trigger_);
    if (c.inWorld_ && !c.shapeDirty_ && !scaleChanged && !roleChanged && c.body_ == want) return;
    Detach(c);
    if (c.shapeDirty_ || scaleChanged) {
        if (c.object_) c.object_->setCollisionShape(nullptr);
        c.shape_.reset();
    }
    Attach(c, want);
    c.syncedPoseVersion_ = c.transform().PoseVersion();
}

namespace {

void CollectSolids(SceneObject& o, const Rigidbody& body, bool root, std::vector<Collider*>& out,
                   bool (*member)(const Collider&, const Rigidbody&)) {
    if (!root && o.GetComponent<Rigidbody>()) return;
    for (Collider* c : o.GetComponents<Collider>())
        if (member(*c, body)) out.push_back(c);
    for (Transform* child : o.transform().Children())
        CollectSolids(child->object(), body, false, out, member);
}

}  // namespace

void PhysicsWorld::Impl::RebuildBody(Rigidbody& body) {
    if (!body.registered_) return;
    if (body.inWorld_) {
        world->removeRigidBody(body.body_.get());
        body.inWorld_ = false;
    }
    RemoveConstraintsOf(body);
    std::vector<Collider*> solids;
    CollectSolids(body.object(), body, true, solids, [](const Collider& c, const Rigidbody& b) {
        return c.registered_ && c.inWorld_ && !c.ownObject_ && c.body_ == &b;
    });
    body.BuildCompound(std::move(solids));
    world->addRigidBody(body.body_.get(), kAllFilter, kAllFilter);
    body.inWorld_ = true;
    body.JoinedWorld();
    body.compoundDirty_ = false;
    body.depth_ = Depth(body.transform());
    body.syncedPoseVersion_ = body.transform().PoseVersion();
}

void PhysicsWorld::Impl::SyncStructure() {
    if (!structureDirty || syncing) return;
    syncing = true;
    structureDirty = false;
    std::vector<Collider*> pass = colliders;
    for (Collider* c : pass)
        if (c->registered_) Resolve(*c);
    for (Rigidbody* b : bodies)
        if (b->compoundDirty_ || !b->inWorld_) RebuildBody(*b);
    // Parents write their poses before the bodies below them.
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    BuildJoints();
    syncing = false;
    CheckConsistency();
}

void PhysicsWorld::Impl::CheckConsistency() const {
#ifndef NDEBUG
    // What the world keeps in step between bodies, colliders and Bullet's objects; the sanitizer
    // and debug builds stop here when a change to the structure breaks it.
    auto has = [](const std::vector<Collider*>& list, const Collider* c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    for (const Rigidbody* b : bodies) {
        assert(b->registered_ && "a listed body is registered");
        assert(b->inWorld_ && "a registered body is in the world once the structure is synced");
        assert(b->solidPoses_.size() == b->solids_.size() && "one kept pose per solid");
        for (std::size_t i = 0; i < b->solids_.size(); ++i) {
            const Collider* c = b->solids_[i];
            assert(c->registered_ && c->inWorld_ && !c->ownObject_ && c->body_ == b &&
                   "a body's solid is in its compound and names it");
            assert(c->childIndex_ == static_cast<int>(i) && "a solid knows its compound child");
        }
        for (const Collider* c : b->triggers_) {
            assert(c->inWorld_ && c->ownObject_ && c->object_ && c->body_ == b &&
                   "a body's trigger is an object of its own that names it");
        }
    }
    for (const Collider* c : colliders) {
        assert(c->registered_ && "a listed collider is registered");
        if (!c->inWorld_) {
            assert(!c->body_ && "a collider out of the world names no body");
            continue;
        }
        if (c->ownObject_) {
            assert(c->object_ && "a collider of its own has its Bullet object");
            assert((!c->body_ || has(c->body_->triggers_, c)) && "a body lists its triggers");
        } else {
            assert(c->body_ && has(c->body_->solids_, c) && "a body lists its solids");
        }
    }
#endif
}

void PhysicsWorld::Impl::SyncColliderPose(Collider& c) {
    const std::uint64_t version = c.transform().PoseVersion();
    if (FindBody(c) != c.body_ || !SameScale(c.WorldScale(), c.builtScale_)) {
        structureDirty = true;
        return;
    }
    Vector3 position;
    Quaternion rotation;
    c.ShapeWorldPose(position, rotation);
    if (c.ownObject_) {
        // Triggers of bodies are placed before every step.
        if (!c.body_) {
            c.object_->setWorldTransform(ToBullet(position, rotation));
            world->updateSingleAabb(c.object_.get());
        }
    } else if (Rigidbody* b = c.body_; b && c.childIndex_ >= 0) {
        const Rigidbody::Pose pose = b->RelativeToObject(position, rotation);
        Rigidbody::Pose& kept = b->solidPoses_[static_cast<std::size_t>(c.childIndex_)];
        if (glm::length(pose.position - kept.position) > 1e-6f ||
            QuaternionAngle(pose.rotation, kept.rotation) > 1e-4f) {
            kept = pose;
            const btTransform frame = ToBullet(b->frame_.position, b->frame_.rotation);
            b->compound_->updateChildTransform(
                c.childIndex_, frame.inverse() * ToBullet(pose.position, pose.rotation), true);
            b->ChooseShape();
            world->updateSingleAabb(b->body_.get());
        }
    }
    c.syncedPoseVersion_ = version;
}

void PhysicsWorld::Impl::SyncAll() {
    SyncStructure();
    for (Rigidbody* b : bodies) {
        if (!b->inWorld_ || b->transform().PoseVersion() == b->syncedPoseVersion_) continue;
        b->Teleport();
        world->updateSingleAabb(b->body_.get());
        b->syncedPoseVersion_ = b->transform().PoseVersion();
    }
    for (Collider* c : colliders)
        if (c->inWorld_ && c->transform().PoseVersion() != c->syncedPoseVersion_)
            SyncColliderPose(*c);
    if (structureDirty) {
        SyncStructure();
        for (Collider* c : colliders)
            if (c->inWorld_ && c->transform().PoseVersion() != c->syncedPoseVersion_)
                SyncColliderPose(*c);
    }
}

void PhysicsWorld::Impl::WakeAll() {
    for (Rigidbody* b : bodies)
        if (b->inWorld_ && !b->kinematic_) b->body_->activate();
}

void PhysicsWorld::Impl::ApplyGravityToBodies() {
    world->setGravity(ToBullet(Physics::gravity()));
    for (Rigidbody* b : bodies)
        if (b->inWorld_) {
            b->ApplyGravity();
            b->body_->activate();
        }
}
// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::Impl::AddJoint(Joint& joint) {
    if (joint.registered_) return;
    joints.push_back(&joint);
    joint.registered_ = true;
    structureDirty = true;
}

void PhysicsWorld::Impl::RemoveJoint(Joint& joint) {
    if (!joint.registered_) return;
    RemoveConstraint(joint);
    EraseOne(joints, &joint);
    joint.registered_ = false;
}

void PhysicsWorld::Impl::RemoveConstraint(Joint& joint) {
    if (!joint.constraint_) return;
    world->removeConstraint(joint.constraint_.get());
    joint.constraint_.reset();
    joint.body_ = nullptr;
    joint.connected_ = nullptr;
}

void PhysicsWorld::Impl::RemoveConstraintsOf(Rigidbody& body) {
    for (Joint* j : joints)
        if (j->body_ == &body || j->connected_ == &body) {
            RemoveConstraint(*j);
            structureDirty = true;
        }
}

void PhysicsWorld::Impl::BuildJoints() {
    for (Joint* j : joints) {
        if (j->broken_) continue;
        Rigidbody* body = j->GetComponent<Rigidbody>();
        Rigidbody* connected = j->connectedBody.Get();
        if (j->constraint_ &&
            (j->body_ != body || j->connected_ != connected || j->FramesChanged()))
            RemoveConstraint(*j);
        if (j->constraint_) continue;
        if (!body) {
            if (!j->reportedMissingBody_)
                Log::Error(j->ToString() + ": a joint needs a Rigidbody on its object");
            j->reportedMissingBody_ = true;
            continue;
        }
        if (!body->inWorld_ || (connected && (!connected->inWorld_ || connected == body))) continue;
        j->Connect(*body, connected, stepLength);
        if (j->constraint_) world->addConstraint(j->constraint_.get(), !j->enableCollision);
    }
}
}  // namespace engine
