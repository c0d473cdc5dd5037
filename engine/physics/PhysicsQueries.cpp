// Scene queries of the physics world: rays, sphere sweeps and overlap tests.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

namespace {

// Casts longer than this lose precision in Bullet's trees; roads are far shorter.
constexpr float kMaxCastLength = 100000.0f;
using Filter = PhysicsWorld::Impl::QueryFilter;

float CastLength(float maxDistance) {
    return std::isnan(maxDistance) ? 0.0f : std::min(maxDistance, kMaxCastLength);
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

}  // namespace

struct PhysicsWorld::Impl::RayCollector : btCollisionWorld::RayResultCallback {
    Vector3 from{0.0f}, to{0.0f};
    float length = 0.0f;
    Filter filter;
    bool all = false;
    // The nearest hit, when not collecting all.
    bool found = false;
    RaycastHit nearest;
    std::vector<RaycastHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::Impl::QueryMayHit(
            static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c =
            PhysicsWorld::Impl::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        if (!PhysicsWorld::Impl::QueryAccepts(c, filter)) return m_closestHitFraction;
        // A ray never reports what it starts inside.
        if (PhysicsWorld::Impl::RayStartsInside(*c, from)) return m_closestHitFraction;
        RaycastHit hit;
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        hit.normal = Normalized(FromBullet(n));
        hit.distance = r.m_hitFraction * length;
        hit.point = from + (to - from) * r.m_hitFraction;
        PhysicsWorld::Impl::FillHit(hit, *c);
        if (!all) {
            nearest = hit;
            found = true;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            return r.m_hitFraction;
        }
        auto same = std::find_if(hits.begin(), hits.end(),
                                 [&](const RaycastHit& h) { return h.collider == c; });
        if (same == hits.end())
            hits.push_back(hit);
        else if (hit.distance < same->distance)
            *same = hit;
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }
};

namespace {

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    Vector3 from{0.0f};
    float radius = 0.0f;
    float length = 0.0f;
    Filter filter;
    bool found = false;
    RaycastHit hit;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::Impl::QueryMayHit(
            static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Collider* c =
            PhysicsWorld::Impl::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!PhysicsWorld::Impl::QueryAccepts(c, filter)) return m_closestHitFraction;
        if (PhysicsWorld::Impl::SweepStartsInside(*c, from, radius, r.m_hitFraction))
            return m_closestHitFraction;
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        hit = RaycastHit{};
        hit.normal = Normalized(FromBullet(n));
        hit.point = FromBullet(r.m_hitPointLocal);
        hit.distance = r.m_hitFraction * length;
        PhysicsWorld::Impl::FillHit(hit, *c);
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    Filter filter;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::Impl::QueryMayHit(
            static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0.0f) return 0.0f;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        Collider* c = PhysicsWorld::Impl::ColliderOf(other->getCollisionObject(), other->m_index);
        if (!PhysicsWorld::Impl::QueryAccepts(c, filter)) return 0.0f;
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0.0f;
    }
};

}  // namespace

bool PhysicsWorld::Impl::QueryAccepts(const Collider* c, const QueryFilter& filter) {
    if (!c || !c->registered_ || !c->inWorld_) return false;
    if (c->trigger_ && !filter.triggers) return false;
    const int layer = c->object().Layer();
    return layer >= 0 && layer < 32 && ((filter.layerMask >> layer) & 1u);
}

bool PhysicsWorld::Impl::QueryMayHit(const btCollisionObject* o, const QueryFilter& filter) {
    switch (o->getUserIndex()) {
        case kColliderObject:
            return QueryAccepts(static_cast<const Collider*>(o->getUserPointer()), filter);
        case kBodyObject: {
            const auto* body = static_cast<const Rigidbody*>(o->getUserPointer());
            return body != filter.ignoreBody && !body->solids_.empty();
        }
        default:
            return false;
    }
}

bool PhysicsWorld::Impl::RayStartsInside(const Collider& c, const Vector3& origin) {
    return c.ContainsWorldPoint(origin);
}

bool PhysicsWorld::Impl::SweepStartsInside(const Collider& c, const Vector3& origin, float radius,
                                           float hitFraction) {
    if (c.IsConcave()) return hitFraction <= 1e-6f;
    return glm::length(c.ClosestPoint(origin) - origin) < radius;
}

void PhysicsWorld::Impl::FillHit(RaycastHit& hit, Collider& c) {
    hit.collider = &c;
    hit.rigidbody = c.body_;
    hit.terrain = dynamic_cast<TerrainCollider*>(&c) ? c.GetComponent<Terrain>() : nullptr;
}

bool PhysicsWorld::Impl::CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                 const QueryFilter& filter, bool all, RayCollector& collector) {
    const Vector3 d = Normalized(direction);
    const float length = CastLength(maxDistance);
    if (d == Vector3(0.0f) || !(length > 0.0f)) return false;
    collector.from = origin;
    collector.to = origin + d * length;
    collector.length = length;
    collector.filter = filter;
    collector.all = all;
    // Triangles are one-sided for rays, so a ray from inside a closed mesh leaves it unseen. The
    // GJK ray cast is exact on convex shapes the size of road segments, where the default one
    // misses by millimetres (enough to make a wheel's suspension buzz).
    collector.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                        btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world->rayTest(ToBullet(collector.from), ToBullet(collector.to), collector);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::Impl::Raycast(const Vector3& origin, const Vector3& direction,
                                                    float maxDistance, const QueryFilter& filter,
                                                    bool all) {
    RayCollector collector;
    if (!CastRay(origin, direction, maxDistance, filter, all, collector)) return {};
    if (!all) {
        if (!collector.found) return {};
        return {collector.nearest};
    }
    std::vector<RaycastHit> hits = std::move(collector.hits);
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->Id() < b.collider->Id();
    });
    return hits;
}

namespace {

// The nearest hit of a ray, with box colliders of their own (road segments, most static ground)
// tested exactly here and everything else by Bullet. Bullet's ray rounds a box's edges by its
// margin, which makes a dip at every seam of a road of flush boxes; the exact faces have none.
struct NearestRayCallback : btBroadphaseRayCallback {
    PhysicsWorld::Impl::RayCollector* collector = nullptr;
    btTransform fromTransform, toTransform;
    Vector3 direction{0.0f};
    float bestDistance = 0.0f;
    bool found = false;
    RaycastHit hit;

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!collector->needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        if (TestBox(*object)) return true;
        // Bullet's own test; the collector keeps its nearest, which we compare with ours.
        collector->found = false;
        collector->m_closestHitFraction = found ? bestDistance / collector->length : 1.0f;
        btCollisionWorld::rayTestSingle(fromTransform, toTransform, object,
                                        object->getCollisionShape(), object->getWorldTransform(),
                                        *collector);
        if (collector->found && (!found || collector->nearest.distance < bestDistance)) {
            hit = collector->nearest;
            bestDistance = hit.distance;
            found = true;
        }
        return true;
    }

    // True when the object is a box of its own, tested here.
    bool TestBox(const btCollisionObject& object) {
        if (object.getUserIndex() != kColliderObject) return false;
        const btCollisionShape* shape = object.getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        const auto& box = static_cast<const btBoxShape&>(*shape);
        const btVector3 half = box.getHalfExtentsWithMargin();
        const btTransform& pose = object.getWorldTransform();
        const btVector3 o = pose.invXform(ToBullet(collector->from));
        const btVector3 d = pose.getBasis().transpose() * ToBullet(direction);
        float enter = 0.0f, leave = collector->length;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (std::fabs(o[i]) > half[i]) return true;
                continue;
            }
            float t0 = (-half[i] - o[i]) / d[i];
            float t1 = (half[i] - o[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                axis = i;
            }
            leave = std::min(leave, t1);
            if (enter > leave) return true;
        }
        // Starting inside: rays never report what they start in.
        if (axis < 0) return true;
        if (found && enter >= bestDistance) return true;
        auto* collider = static_cast<Collider*>(object.getUserPointer());
        btVector3 normal(0.0f, 0.0f, 0.0f);
        normal[axis] = d[axis] < 0.0f ? 1.0f : -1.0f;
        hit = RaycastHit{};
        hit.distance = enter;
        hit.point = collector->from + direction * enter;
        hit.normal = Normalized(FromBullet(pose.getBasis() * normal));
        hit.collider = collider;
        hit.rigidbody = nullptr;
        bestDistance = enter;
        found = true;
        return true;
    }
};

}  // namespace

bool PhysicsWorld::Impl::RaycastNearest(const Vector3& origin, const Vector3& dir,
                                        float maxDistance, const QueryFilter& filter,
                                        RaycastHit& hit) {
    const Vector3 d = Normalized(dir);
    const float length = CastLength(maxDistance);
    if (d == Vector3(0.0f) || !(length > 0.0f)) return false;
    RayCollector collector;
    collector.from = origin;
    collector.to = origin + d * length;
    collector.length = length;
    collector.filter = filter;
    collector.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                        btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    NearestRayCallback ray;
    ray.collector = &collector;
    ray.direction = d;
    ray.fromTransform.setIdentity();
    ray.fromTransform.setOrigin(ToBullet(collector.from));
    ray.toTransform.setIdentity();
    ray.toTransform.setOrigin(ToBullet(collector.to));
    const btVector3 rayDir = ToBullet(d);
    for (int i = 0; i < 3; ++i) {
        ray.m_rayDirectionInverse[i] = rayDir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / rayDir[i];
        ray.m_signs[i] = ray.m_rayDirectionInverse[i] < 0.0f;
    }
    ray.m_lambda_max = length;
    broadphase->rayTest(ToBullet(collector.from), ToBullet(collector.to), ray);
    if (!ray.found) return false;
    hit = ray.hit;
    return true;
}

bool PhysicsWorld::Impl::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                    float maxDistance, const QueryFilter& filter, RaycastHit& hit) {
    const Vector3 d = Normalized(direction);
    const float length = CastLength(maxDistance);
    if (d == Vector3(0.0f) || !(length > 0.0f) || !(radius > 0.0f)) return false;
    btSphereShape sphere(radius);
    SweepCollector collector;
    collector.from = origin;
    collector.radius = radius;
    collector.length = length;
    collector.filter = filter;
    btTransform start, end;
    start.setIdentity();
    end.setIdentity();
    start.setOrigin(ToBullet(origin));
    end.setOrigin(ToBullet(origin + d * length));
    world->convexSweepTest(&sphere, start, end, collector, 0.0f);
    if (!collector.found) return false;
    hit = collector.hit;
    return true;
}

std::vector<Collider*> PhysicsWorld::Impl::Overlap(btCollisionShape& probeShape,
                                                   const Vector3& center,
                                                   const Quaternion& rotation,
                                                   const QueryFilter& filter) {
    btCollisionObject probe;
    probe.setCollisionShape(&probeShape);
    probe.setWorldTransform(ToBullet(center, rotation));
    OverlapCollector collector;
    collector.probe = &probe;
    collector.filter = filter;
    world->contactTest(&probe, collector);
    return collector.found;
}

}  // namespace engine
