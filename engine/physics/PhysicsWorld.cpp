#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/IStepParticipant.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"

namespace engine {

namespace {

constexpr int kAllFilter = -1;
// Below this sliding speed at a contact, static friction holds it.
constexpr float kStaticFrictionSpeed = 0.05f;

// Children of compound shapes carry their collider in the shape's user pointer.
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb) return true;
    return PhysicsWorld::Impl::CollidersMayTouch(*ca, *cb);
}

bool IsConcaveObject(const btCollisionObjectWrapper* w) {
    const int type = w->getCollisionObject()->getCollisionShape()->getShapeType();
    return type == TRIANGLE_MESH_SHAPE_PROXYTYPE || type == TERRAIN_SHAPE_PROXYTYPE;
}

// Smooths contact normals at the internal edges of triangle meshes and terrains.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                  const btCollisionObjectWrapper* w1, int part1, int index1) {
    if (IsConcaveObject(w0))
        btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    else if (IsConcaveObject(w1))
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    return true;
}

class FilteringDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) &&
               PhysicsWorld::Impl::ObjectsMayInteract(a, b);
    }
};

Vector3 PointVelocity(const btCollisionObject* object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(object);
    if (!body) {
        const Rigidbody* rb = PhysicsWorld::Impl::BodyOf(object);
        return rb ? rb->GetPointVelocity(FromBullet(point)) : Vector3(0.0f);
    }
    return FromBullet(body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()));
}

// Combines the two colliders' materials into every contact before the solver reads them.
class SimulationWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void solveConstraints(btContactSolverInfo& info) override {
        CombineMaterials();
        btDiscreteDynamicsWorld::solveConstraints(info);
    }

private:
    void CombineMaterials() {
        static const PhysicsMaterial defaults;
        btDispatcher* d = getDispatcher();
        for (int i = 0; i < d->getNumManifolds(); ++i) {
            btPersistentManifold* m = d->getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                btManifoldPoint& p = m->getContactPoint(j);
                const Collider* ca = PhysicsWorld::Impl::ColliderOf(m->getBody0(), p.m_index0);
                const Collider* cb = PhysicsWorld::Impl::ColliderOf(m->getBody1(), p.m_index1);
                if (!ca || !cb) continue;
                const PhysicsMaterial& ma = ca->sharedMaterial ? *ca->sharedMaterial : defaults;
                const PhysicsMaterial& mb = cb->sharedMaterial ? *cb->sharedMaterial : defaults;
                const Vector3 relative = PointVelocity(m->getBody0(), p.getPositionWorldOnA()) -
                                         PointVelocity(m->getBody1(), p.getPositionWorldOnB());
                const Vector3 n = FromBullet(p.m_normalWorldOnB);
                const Vector3 sliding = relative - n * glm::dot(relative, n);
                const bool still =
                    glm::dot(sliding, sliding) < kStaticFrictionSpeed * kStaticFrictionSpeed;
                p.m_combinedFriction = std::max(
                    0.0f, PhysicsMaterial::Combine(
                              still ? ma.staticFriction : ma.dynamicFriction, ma.frictionCombine,
                              still ? mb.staticFriction : mb.dynamicFriction, mb.frictionCombine));
                p.m_combinedRestitution =
                    std::clamp(PhysicsMaterial::Combine(ma.bounciness, ma.bounceCombine,
                                                        mb.bounciness, mb.bounceCombine),
                               0.0f, 1.0f);
            }
        }
    }
};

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

bool SameScale(const Vector3& a, const Vector3& b) {
    const Vector3 d = glm::abs(a - b);
    return d.x <= 1e-6f * std::max(1.0f, std::abs(a.x)) &&
           d.y <= 1e-6f * std::max(1.0f, std::abs(a.y)) &&
           d.z <= 1e-6f * std::max(1.0f, std::abs(a.z));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

PhysicsWorld::Impl::Impl() {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<FilteringDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<SimulationWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                              configuration.get());
    // Static colliders are moved by hand; the rest is updated as bodies move.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(ToBullet(Physics::gravity()));
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gContactAddedCallback = &ContactAdded;
}

PhysicsWorld::Impl::~Impl() {
    for (Joint* j : joints) RemoveConstraint(*j);
    while (!bodies.empty()) RemoveBody(*bodies.back());
    while (!colliders.empty()) RemoveCollider(*colliders.back());
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    gContactAddedCallback = nullptr;
}

PhysicsWorld::PhysicsWorld() {
    Physics::ResetSettings();
    Terrain::ClearActiveTerrains();
    impl_ = std::make_unique<Impl>();
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Prepare(float dt) {
    impl_->Prepare(dt);
}

void PhysicsWorld::Simulate(float dt) {
    impl_->Simulate(dt);
}

void PhysicsWorld::Report() {
    impl_->Report();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll();
}

void PhysicsWorld::AddStepParticipant(IStepParticipant* participant) {
    if (!participant) return;
    auto& list = impl_->participants;
    if (std::find(list.begin(), list.end(), participant) == list.end()) list.push_back(participant);
}

void PhysicsWorld::RemoveStepParticipant(IStepParticipant* participant) {
    // Left as a hole while the list is being walked; compacted afterwards.
    for (IStepParticipant*& p : impl_->participants)
        if (p == participant) p = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Who is who

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int childIndex) {
    switch (object->getUserIndex()) {
        case kColliderObject:
            return static_cast<Collider*>(object->getUserPointer());
        case kBodyObject: {
            auto* body = static_cast<Rigidbody*>(object->getUserPointer());
            const auto& solids = body->solids_;
            if (solids.size() == 1) return solids[0];
            if (childIndex >= 0 && childIndex < static_cast<int>(solids.size()))
                return solids[static_cast<std::size_t>(childIndex)];
            return nullptr;
        }
        default:
            return nullptr;
    }
}

Rigidbody* PhysicsWorld::Impl::BodyOf(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
        case kColliderObject:
            return static_cast<Collider*>(object->getUserPointer())->body_;
        case kBodyObject:
            return static_cast<Rigidbody*>(object->getUserPointer());
        default:
            return nullptr;
    }
}

bool PhysicsWorld::Impl::CollidersMayTouch(const Collider& a, const Collider& b) {
    const int la = a.object().Layer(), lb = b.object().Layer();
    if (!Physics::LayersCollide(la, lb)) return false;
    if ((a.excludeLayers >> lb) & 1u) return false;
    if ((b.excludeLayers >> la) & 1u) return false;
    return true;
}

bool PhysicsWorld::Impl::ObjectsMayInteract(const btCollisionObject* a,
                                            const btCollisionObject* b) {
    const int ka = a->getUserIndex(), kb = b->getUserIndex();
    if (ka == kForeignObject || kb == kForeignObject) return true;
    Rigidbody* ba = BodyOf(a);
    Rigidbody* bb = BodyOf(b);
    if (ba && ba == bb) return false;
    const Collider* ca =
        ka == kColliderObject ? static_cast<Collider*>(a->getUserPointer()) : nullptr;
    const Collider* cb =
        kb == kColliderObject ? static_cast<Collider*>(b->getUserPointer()) : nullptr;
    const bool triggers = (ca && ca->trigger_) || (cb && cb->trigger_);
    if (triggers) {
        if (!ba && !bb) return false;  // static against static
    } else {
        const bool dynamicA = ba && !ba->kinematic_, dynamicB = bb && !bb->kinematic_;
        if (!dynamicA && !dynamicB) return false;
    }
    if (ka == kBodyObject && ba->solids_.empty()) return false;
    if (kb == kBodyObject && bb->solids_.empty()) return false;
    if (ca && cb) return CollidersMayTouch(*ca, *cb);
    // A body stands for its solids; compounds filter their children again pair by pair.
    const Collider* const* firstA = ca ? &ca : ba->solids_.data();
    const std::size_t countA = ca ? 1 : ba->solids_.size();
    const Collider* const* firstB = cb ? &cb : bb->solids_.data();
    const std::size_t countB = cb ? 1 : bb->solids_.size();
    for (std::size_t i = 0; i < countA; ++i)
        for (std::size_t j = 0; j < countB; ++j)
            if (CollidersMayTouch(*firstA[i], *firstB[j])) return true;
    return false;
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
    body.ApplyFlags();
    body.ApplyGravity();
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
// The step

void PhysicsWorld::Impl::Prepare(float dt) {
    stepLength = dt;
    SyncAll();
    BuildJoints();  // joints whose settings or bodies changed
    for (Rigidbody* b : bodies) {
        if (!b->inWorld_ || b->kinematic_) continue;
        b->FlushForces(dt);
        b->ApplyDamping(dt);
        b->ClampAngularVelocity();
    }
    for (Joint* j : joints)
        if (j->constraint_) j->ApplySettings();
    RebalanceStaticTree();
    immediateForces = true;
    wheels.Step(dt);
    for (std::size_t i = 0; i < participants.size(); ++i)
        if (IStepParticipant* p = participants[i]) p->OnPreSimulate(dt);
    immediateForces = false;
    std::erase(participants, nullptr);
}

void PhysicsWorld::Impl::RebalanceStaticTree() {
    // Bullet moves colliders that stay still into its second tree one at a time, which for a road
    // built segment by segment makes a deep list; every ray walks it. Rebuilt when it grew.
    btDbvt& still = broadphase->m_sets[1];
    if (still.m_leaves == staticLeaves) return;
    staticLeaves = still.m_leaves;
    still.optimizeTopDown();
}

void PhysicsWorld::Impl::Simulate(float dt) {
    ++stepCount;
    for (Rigidbody* b : bodies) {
        if (!b->inWorld_) continue;
        b->snapshotVelocity_ = FromBullet(b->body_->getLinearVelocity());
        b->snapshotStep_ = stepCount;
        for (Collider* c : b->triggers_) {
            Vector3 position;
            Quaternion rotation;
            c->ShapeWorldPose(position, rotation);
            c->object_->setWorldTransform(ToBullet(position, rotation));
            world->updateSingleAabb(c->object_.get());
            // Awake while its body is, so the pair with a sleeping static collider is tested.
            c->object_->forceActivationState(b->body_->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
        }
    }
    world->stepSimulation(dt, 0);
    for (Rigidbody* b : bodies) b->ClampAngularVelocity();
    // Joints only leave the list through Destroy, which waits for the end of the frame.
    for (Joint* j : joints) {
        if (!j->constraint_) continue;
        if (!j->constraint_->isEnabled()) {
            RemoveConstraint(*j);
            j->broken_ = true;
            engine::Destroy(j);
            continue;
        }
        j->AfterStep();
    }
    WritePoses();
}

void PhysicsWorld::Impl::WritePoses() {
    written.clear();
    for (Rigidbody* b : bodies) {
        if (!b->inWorld_ || b->kinematic_ || !b->body_->isActive()) continue;
        const Rigidbody::Pose pose = b->ObjectPose();
        b->transform().SetPositionAndRotation(pose.position, pose.rotation);
        written.push_back(b);
    }
    // Children bodies moved with their parents' writes: versions are read once all are done.
    for (Rigidbody* b : written) {
        b->syncedPoseVersion_ = b->transform().PoseVersion();
        for (Collider* c : b->solids_) c->syncedPoseVersion_ = c->transform().PoseVersion();
        for (Collider* c : b->triggers_) c->syncedPoseVersion_ = c->transform().PoseVersion();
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

// ---------------------------------------------------------------------------------------------
// Contacts and triggers

namespace {

using Phase = PhysicsWorld::Impl::Phase;

bool KeyLess(const PhysicsWorld::Impl::Pair& x, const PhysicsWorld::Impl::Pair& y) {
    if (x.idA != y.idA) return x.idA < y.idA;
    if (x.idB != y.idB) return x.idB < y.idB;
    return x.trigger < y.trigger;
}

}  // namespace

void PhysicsWorld::Impl::GatherPoints() {
    points.clear();
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        if (oa->getUserIndex() == kForeignObject || ob->getUserIndex() == kForeignObject) continue;
        if (!ObjectsMayInteract(oa, ob) || !oa->checkCollideWith(ob) || !ob->checkCollideWith(oa))
            continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > 0.0f) continue;
            Collider* ca = ColliderOf(oa, p.m_index0);
            Collider* cb = ColliderOf(ob, p.m_index1);
            if (!ca || !cb || ca == cb || !CollidersMayTouch(*ca, *cb)) continue;
            const bool swap = cb->Id() < ca->Id();
            // Bullet's normal points from body 1 towards body 0; ours towards the first side.
            const Vector3 normal = FromBullet(p.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            PointRecord r;
            r.a = swap ? cb : ca;
            r.b = swap ? ca : cb;
            r.order = points.size();
            r.impulseOnA = normal * p.getAppliedImpulse();
            r.point.point =
                0.5f * (FromBullet(p.getPositionWorldOnA()) + FromBullet(p.getPositionWorldOnB()));
            r.point.normal = normal;
            r.point.separation = p.getDistance();
            r.point.thisCollider = r.a;
            r.point.otherCollider = r.b;
            points.push_back(r);
        }
    }
    std::sort(points.begin(), points.end(), [](const PointRecord& x, const PointRecord& y) {
        if (x.a->Id() != y.a->Id()) return x.a->Id() < y.a->Id();
        if (x.b->Id() != y.b->Id()) return x.b->Id() < y.b->Id();
        return x.order < y.order;
    });
}

void PhysicsWorld::Impl::Report() {
    GatherPoints();
    DiffPairs();
    for (const Event& e : events) Deliver(e);
    endedPairs.clear();
}

void PhysicsWorld::Impl::DiffPairs() {
    // This step's pairs: runs of points with the same two colliders.
    current.clear();
    for (std::size_t i = 0; i < points.size();) {
        Touching t;
        t.a = points[i].a;
        t.b = points[i].b;
        t.first = i;
        while (i < points.size() && points[i].a == t.a && points[i].b == t.b) {
            t.impulseOnA += points[i].impulseOnA;
            ++i;
        }
        t.count = i - t.first;
        t.key.idA = t.a->Id();
        t.key.idB = t.b->Id();
        t.key.trigger = t.a->trigger_ || t.b->trigger_;
        current.push_back(t);
    }

    // Against the last step: one event per pair, in pair order. Pairs that go on keep their
    // references.
    events.clear();
    next.clear();
    std::size_t i = 0, k = 0;
    while (i < current.size() || k < previousPairs.size()) {
        const bool fromCurrent = k >= previousPairs.size() ||
                                 (i < current.size() && !KeyLess(previousPairs[k], current[i].key));
        if (!fromCurrent) {
            events.push_back({static_cast<int>(Phase::End), k, 0});
            ++k;
            continue;
        }
        Touching& t = current[i];
        const bool continues =
            k < previousPairs.size() && !KeyLess(current[i].key, previousPairs[k]);
        Pair pair;
        if (continues) {
            pair = std::move(previousPairs[k]);
            ++k;
        } else {
            pair = t.key;
            pair.a = t.a;
            pair.b = t.b;
        }
        if (pair.bodyA.RawTarget() != t.a->body_) pair.bodyA = t.a->body_;
        if (pair.bodyB.RawTarget() != t.b->body_) pair.bodyB = t.b->body_;
        events.push_back(
            {static_cast<int>(continues ? Phase::Stay : Phase::Begin), i, next.size()});
        next.push_back(std::move(pair));
        ++i;
    }
    // Ended pairs still sit in previousPairs (those that went on were moved out).
    endedPairs.swap(previousPairs);
    previousPairs.swap(next);
}

void PhysicsWorld::Impl::Deliver(const Event& e) {
    const Phase phase = static_cast<Phase>(e.phase);
    const Pair& pair = phase == Phase::End ? endedPairs[e.index] : previousPairs[e.pairIndex];
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (!a || !b) return;  // a destroyed collider ends its pairs without a word
    Rigidbody* bodyA = pair.bodyA.Get();
    Rigidbody* bodyB = pair.bodyB.Get();
    if (pair.trigger) {
        DeliverTrigger(phase, *a, bodyA, *b);
        DeliverTrigger(phase, *b, bodyB, *a);
        return;
    }
    const Touching* touch = phase == Phase::End ? nullptr : &current[e.index];
    DeliverContact(phase, touch, *a, bodyA, *b, bodyB, true);
    DeliverContact(phase, touch, *b, bodyB, *a, bodyA, false);
}

void PhysicsWorld::Impl::DeliverTrigger(Phase phase, Collider& self, Rigidbody* selfBody,
                                        Collider& other) {
    CollectReceivers(self, selfBody);
    Runtime& rt = Runtime::Get();
    for (Component* c : receivers) {
        rt.CallHook(*c, [&] {
            switch (phase) {
                case Phase::Begin:
                    c->OnTriggerEnter(other);
                    break;
                case Phase::Stay:
                    c->OnTriggerStay(other);
                    break;
                case Phase::End:
                    c->OnTriggerExit(other);
                    break;
            }
        });
    }
}

void PhysicsWorld::Impl::DeliverContact(Phase phase, const Touching* touch, Collider& self,
                                        Rigidbody* selfBody, Collider& other, Rigidbody* otherBody,
                                        bool selfIsA) {
    CollectReceivers(self, selfBody);
    if (receivers.empty()) return;
    Contact& contact = contactBuffer;
    contact.collider = &other;
    contact.rigidbody = otherBody;
    contact.otherObject = otherBody ? &otherBody->object() : &other.object();
    contact.relativeVelocity = VelocityBeforeStep(otherBody) - VelocityBeforeStep(selfBody);
    contact.impulse = Vector3(0.0f);
    contact.contacts.clear();
    if (touch) {
        contact.impulse = selfIsA ? touch->impulseOnA : -touch->impulseOnA;
        for (std::size_t p = touch->first; p < touch->first + touch->count; ++p) {
            ContactPoint q = points[p].point;
            if (!selfIsA) {
                q.normal = -q.normal;
                std::swap(q.thisCollider, q.otherCollider);
            }
            contact.contacts.push_back(q);
        }
    }
    Runtime& rt = Runtime::Get();
    for (Component* c : receivers) {
        rt.CallHook(*c, [&] {
            switch (phase) {
                case Phase::Begin:
                    c->OnContactBegin(contact);
                    break;
                case Phase::Stay:
                    c->OnContactStay(contact);
                    break;
                case Phase::End:
                    c->OnContactEnd(contact);
                    break;
            }
        });
    }
}

Vector3 PhysicsWorld::Impl::VelocityBeforeStep(const Rigidbody* body) const {
    if (!body) return Vector3(0.0f);
    return body->snapshotStep_ == stepCount ? body->snapshotVelocity_ : body->velocity();
}

void PhysicsWorld::Impl::CollectReceivers(Collider& collider, Rigidbody* body) {
    receivers.clear();
    // Hooks may add components while we call them: work from a copy of the lists.
    SceneObject* bodyObject = body ? &body->object() : nullptr;
    if (bodyObject && bodyObject->ActiveInHierarchy())
        for (const auto& c : bodyObject->Components()) receivers.push_back(c.get());
    SceneObject& own = collider.object();
    if (&own != bodyObject && own.ActiveInHierarchy())
        for (const auto& c : own.Components()) receivers.push_back(c.get());
}

}  // namespace engine
