#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"

// The world's life cycle, its filters and callbacks, and the step. Bodies, colliders and joints
// joining and leaving are in PhysicsStructure.cpp, the contact report in PhysicsContacts.cpp.

namespace engine {

namespace {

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
    immediateForces = false;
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
}  // namespace engine
