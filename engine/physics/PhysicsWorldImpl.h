#pragma once
// The physics world's private state, shared by the physics sources only.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSystem.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;

// What a Bullet collision object stands for (its user index; the user pointer is the component).
enum PhysicsObjectKind : int { kForeignObject = 0, kBodyObject = 1, kColliderObject = 2 };
// Every object of ours is in every Bullet group: the filtering is our own (needsCollision).
constexpr int kAllFilter = -1;

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // The collider a Bullet object (and compound child index) stands for; none for other objects.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    // The body a Bullet object moves with; none for static colliders.
    static Rigidbody* BodyOf(const btCollisionObject* object);
    // Whether the objects may interact at all (layers where they are single colliders).
    static bool ObjectsMayInteract(const btCollisionObject* a, const btCollisionObject* b);
    // Layers and excluded layers of two colliders.
    static bool CollidersMayTouch(const Collider& a, const Collider& b);
    // A collider's shape was built at this world scale (within float noise).
    static bool SameScale(const Vector3& a, const Vector3& b);

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void MarkStructureDirty() { structureDirty = true; }

    // Colliders, bodies and joints changed since the last call.
    void SyncStructure();
    // Structure, then transforms written by game code.
    void SyncAll();
    // Asserts (debug and sanitizer builds) that bodies, colliders and Bullet agree.
    void CheckConsistency() const;

    void Prepare(float dt);
    void Simulate(float dt);
    void Report();

    void ApplyGravityToBodies();
    void RebalanceStaticTree();
    // After a change of the layer matrix: sleeping bodies look again.
    void WakeAll();

    // Scene queries (Physics forwards here once the world is current).
    struct QueryFilter {
        std::uint32_t layerMask = 0xFFFFFFFFu;
        bool triggers = true;
        // Left out before any shape test (a wheel's own car).
        const Rigidbody* ignoreBody = nullptr;
    };
    // The nearest hit, or every collider's nearest hit when all is set, sorted by distance.
    std::vector<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                    float maxDistance, const QueryFilter& filter, bool all);
    // The nearest hit alone, with nothing allocated and no sync (the wheels cast in the step).
    bool RaycastNearest(const Vector3& origin, const Vector3& direction, float maxDistance,
                        const QueryFilter& filter, RaycastHit& hit);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                    float maxDistance, const QueryFilter& filter, RaycastHit& hit);
    std::vector<Collider*> Overlap(btCollisionShape& probe, const Vector3& center,
                                   const Quaternion& rotation, const QueryFilter& filter);
    struct RayCollector;
    bool CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                 const QueryFilter& filter, bool all, RayCollector& collector);
    static bool QueryAccepts(const Collider* collider, const QueryFilter& filter);
    static bool QueryMayHit(const btCollisionObject* object, const QueryFilter& filter);
    static void FillHit(RaycastHit& hit, Collider& collider);
    // What casts never report: a collider a ray starts inside, or one a sweep's sphere (or a
    // touch at the very start, for triangle meshes and terrains) starts in.
    static bool RayStartsInside(const Collider& collider, const Vector3& origin);
    static bool SweepStartsInside(const Collider& collider, const Vector3& origin, float radius,
                                  float hitFraction);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    WheelSystem wheels;
    bool structureDirty = true;
    bool syncing = false;
    // While the wheels run, forces act at once.
    bool immediateForces = false;
    float stepLength = 0.02f;
    std::uint64_t stepCount = 0;
    int staticLeaves = 0;

    // A touching pair of colliders, the lower object id first.
    struct Pair {
        std::uint64_t idA = 0, idB = 0;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        bool trigger = false;
        friend bool operator<(const Pair& x, const Pair& y) {
            return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
        }
        bool SameKey(const Pair& o) const { return idA == o.idA && idB == o.idB; }
    };
    std::vector<Pair> previousPairs;
    enum class Phase { Begin, Stay, End };

private:
    // Scratch of the contact report, kept between steps so a step allocates nothing.
    struct PointRecord {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::size_t order = 0;
        Vector3 impulseOnA{0.0f};
        ContactPoint point;
    };
    struct Touching {
        Pair key;  // ids and kind only
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::size_t first = 0, count = 0;
        Vector3 impulseOnA{0.0f};
    };
    struct Event {
        int phase;
        std::size_t index;      // into current, or into the ended pairs
        std::size_t pairIndex;  // into previousPairs once swapped
    };
    std::vector<PointRecord> points;
    std::vector<Touching> current;
    std::vector<Event> events;
    std::vector<Pair> next, endedPairs;
    std::vector<Component*> receivers;
    Contact contactBuffer;
    std::vector<Rigidbody*> written;

    void GatherPoints();
    // The report in two halves: this step's touching pairs against the last step's, as events;
    // then each event to the hooks of both sides.
    void DiffPairs();
    void Deliver(const Event& e);
    void DeliverTrigger(Phase phase, Collider& self, Rigidbody* selfBody, Collider& other);
    void DeliverContact(Phase phase, const Touching* touch, Collider& self, Rigidbody* selfBody,
                        Collider& other, Rigidbody* otherBody, bool selfIsA);
    void CollectReceivers(Collider& collider, Rigidbody* body);
    Vector3 VelocityBeforeStep(const Rigidbody* body) const;

    void Resolve(Collider& collider);
    void Detach(Collider& collider);
    void Attach(Collider& collider, Rigidbody* body);
    void RebuildBody(Rigidbody& body);
    void SyncColliderPose(Collider& collider);
    void RemoveConstraintsOf(Rigidbody& body);
    void RemoveConstraint(Joint& joint);
    void BuildJoints();
    void WritePoses();
};

// The current Runtime's world; none between Runtimes (a component destroyed after its world).
inline PhysicsWorld::Impl* World() {
    Runtime* rt = Runtime::Current();
    return rt ? &rt->Physics().impl() : nullptr;
}

}  // namespace engine
