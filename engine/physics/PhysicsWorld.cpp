#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>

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
    const Collider* single = ca ? ca : cb;
    const Rigidbody* compound = ca ? bb : (cb ? ba : nullptr);
    if (single && compound) {
        for (const Collider* s : compound->solids_)
            if (CollidersMayTouch(*single, *s)) return true;
        return false;
    }
    return true;  // two bodies: their children are filtered pair by pair
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Impl::AddBody(Rigidbody& body) {
    if (body.registered_) return;
    bodies.push_back(&body);
    body.registered_ = true;
    body.CreateBody();
    body.compoundDirty_ = true;
    structureDirty = true;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& body) {
    if (!body.registered_) return;
    EraseOne(bodies, &body);
    body.registered_ = false;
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
    for (Rigidbody* b : bodies) {
        if (!b->inWorld_ || b->kinematic_) continue;
        b->FlushForces(dt);
        b->ApplyDamping(dt);
        b->ClampAngularVelocity();
    }
    for (Joint* j : joints)
        if (j->constraint_) j->ApplySettings();
    immediateForces = true;
    for (std::size_t i = 0; i < participants.size(); ++i)
        if (IStepParticipant* p = participants[i]) p->OnPreSimulate(dt);
    immediateForces = false;
    std::erase(participants, nullptr);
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
    for (Joint* j : std::vector<Joint*>(joints)) {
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
    std::vector<Rigidbody*> written;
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

struct Touch {
    PhysicsWorld::Impl::Pair pair;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Vector3 impulseOnA{0.0f};
    std::vector<ContactPoint> pointsForA;
};

enum class Phase { Begin, Stay, End };

std::vector<Component*> Receivers(Collider& collider, Rigidbody* body) {
    std::vector<Component*> out;
    SceneObject* bodyObject = body ? &body->object() : nullptr;
    if (bodyObject && bodyObject->ActiveInHierarchy())
        for (Component* c : bodyObject->GetComponents<Component>()) out.push_back(c);
    SceneObject& own = collider.object();
    if (&own != bodyObject && own.ActiveInHierarchy())
        for (Component* c : own.GetComponents<Component>()) out.push_back(c);
    return out;
}

}  // namespace

void PhysicsWorld::Impl::Report() {
    // Gather this step's touching pairs from the manifolds.
    std::vector<Touch> touches;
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
            Collider* first = swap ? cb : ca;
            Collider* second = swap ? ca : cb;
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normalOnA = FromBullet(p.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            Touch t;
            t.pair.idA = first->Id();
            t.pair.idB = second->Id();
            t.pair.trigger = first->trigger_ || second->trigger_;
            t.a = first;
            t.b = second;
            t.impulseOnA = normalOnA * p.getAppliedImpulse();
            ContactPoint cp;
            cp.point =
                0.5f * (FromBullet(p.getPositionWorldOnA()) + FromBullet(p.getPositionWorldOnB()));
            cp.normal = normalOnA;
            cp.separation = p.getDistance();
            cp.thisCollider = first;
            cp.otherCollider = second;
            t.pointsForA.push_back(cp);
            touches.push_back(std::move(t));
        }
    }
    std::stable_sort(touches.begin(), touches.end(),
                     [](const Touch& x, const Touch& y) { return x.pair < y.pair; });
    std::vector<Touch> current;
    for (Touch& t : touches) {
        if (!current.empty() && current.back().pair.SameKey(t.pair) &&
            current.back().pair.trigger == t.pair.trigger) {
            current.back().impulseOnA += t.impulseOnA;
            current.back().pointsForA.push_back(t.pointsForA.front());
            continue;
        }
        t.pair.a = t.a;
        t.pair.b = t.b;
        t.pair.bodyA = t.a->body_;
        t.pair.bodyB = t.b->body_;
        current.push_back(std::move(t));
    }

    // Diff against the last step: one event per pair, in pair order.
    struct Event {
        Phase phase;
        const Touch* touch;  // none for an end
        Pair pair;
    };
    std::vector<Event> events;
    auto keyLess = [](const Pair& x, const Pair& y) {
        if (x.idA != y.idA) return x.idA < y.idA;
        if (x.idB != y.idB) return x.idB < y.idB;
        return x.trigger < y.trigger;
    };
    std::size_t i = 0, k = 0;
    while (i < current.size() || k < previousPairs.size()) {
        if (k >= previousPairs.size() ||
            (i < current.size() && keyLess(current[i].pair, previousPairs[k]))) {
            events.push_back({Phase::Begin, &current[i], current[i].pair});
            ++i;
        } else if (i >= current.size() || keyLess(previousPairs[k], current[i].pair)) {
            events.push_back({Phase::End, nullptr, previousPairs[k]});
            ++k;
        } else {
            events.push_back({Phase::Stay, &current[i], current[i].pair});
            ++i;
            ++k;
        }
    }
    std::vector<Pair> next;
    next.reserve(current.size());
    for (const Touch& t : current) next.push_back(t.pair);
    previousPairs = std::move(next);

    auto velocityBeforeStep = [this](const Rigidbody* body) {
        if (!body) return Vector3(0.0f);
        return body->snapshotStep_ == stepCount ? body->snapshotVelocity_ : body->velocity();
    };
    Runtime& rt = Runtime::Get();
    for (const Event& e : events) {
        Collider* a = e.pair.a.Get();
        Collider* b = e.pair.b.Get();
        if (!a || !b) continue;  // a destroyed collider ends its pairs without a word
        Rigidbody* bodyA = e.pair.bodyA.Get();
        Rigidbody* bodyB = e.pair.bodyB.Get();
        if (e.pair.trigger) {
            auto tell = [&](Collider& self, Rigidbody* selfBody, Collider& other) {
                for (Component* c : Receivers(self, selfBody)) {
                    rt.CallHook(*c, [&] {
                        switch (e.phase) {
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
            };
            tell(*a, bodyA, *b);
            tell(*b, bodyB, *a);
            continue;
        }
        auto tell = [&](Collider& self, Rigidbody* selfBody, Collider& other, Rigidbody* otherBody,
                        bool selfIsA) {
            Contact contact;
            contact.collider = &other;
            contact.rigidbody = otherBody;
            contact.otherObject = otherBody ? &otherBody->object() : &other.object();
            contact.relativeVelocity = velocityBeforeStep(otherBody) - velocityBeforeStep(selfBody);
            if (e.touch) {
                contact.impulse = selfIsA ? e.touch->impulseOnA : -e.touch->impulseOnA;
                for (const ContactPoint& p : e.touch->pointsForA) {
                    ContactPoint q = p;
                    if (!selfIsA) {
                        q.normal = -q.normal;
                        std::swap(q.thisCollider, q.otherCollider);
                    }
                    contact.contacts.push_back(q);
                }
            }
            for (Component* c : Receivers(self, selfBody)) {
                rt.CallHook(*c, [&] {
                    switch (e.phase) {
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
        };
        tell(*a, bodyA, *b, bodyB, true);
        tell(*b, bodyB, *a, bodyA, false);
    }
}

}  // namespace engine
