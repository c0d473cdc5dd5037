#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

struct Settings {
    std::array<std::string, Physics::kLayerCount> names;
    // Bit b of row a: layers a and b touch.
    std::array<std::uint32_t, Physics::kLayerCount> matrix;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool autoSyncTransforms = false;
    bool queriesHitTriggers = true;
};

Settings Defaults() {
    Settings s;
    s.names[0] = "Default";
    // Built in, for the objects that rays are meant to pass: triggers that watch a zone.
    s.names[2] = "Ignore Raycast";
    s.matrix.fill(0xFFFFFFFFu);
    return s;
}

Settings& S() {
    static Settings settings = Defaults();
    return settings;
}

bool InRange(int layer) {
    return layer >= 0 && layer < Physics::kLayerCount;
}

// The world, brought up to date for a query; none without a Runtime.
PhysicsWorld::Impl* QueryWorld() {
    PhysicsWorld::Impl* w = World();
    if (!w) return nullptr;
    if (S().autoSyncTransforms)
        w->SyncAll();
    else
        w->SyncStructure();
    return w;
}

PhysicsWorld::Impl::QueryFilter MakeFilter(std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld::Impl::QueryFilter f;
    f.layerMask = layerMask;
    f.triggers = triggers == QueryTriggerInteraction::Collide ||
                 (triggers == QueryTriggerInteraction::UseGlobal && S().queriesHitTriggers);
    return f;
}

}  // namespace

void Physics::ResetSettings() {
    S() = Defaults();
}

std::string Physics::LayerToName(int layer) {
    return InRange(layer) ? S().names[static_cast<std::size_t>(layer)] : std::string();
}

int Physics::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (S().names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

void Physics::SetLayerName(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Error("Layer " + std::to_string(layer) + " is out of range");
        return;
    }
    S().names[static_cast<std::size_t>(layer)] = std::move(name);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("Layer " + std::to_string(InRange(a) ? b : a) + " is out of range");
        return;
    }
    auto& m = S().matrix;
    const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (ignore) {
        m[ua] &= ~(1u << b);
        m[ub] &= ~(1u << a);
    } else {
        m[ua] |= 1u << b;
        m[ub] |= 1u << a;
    }
    if (PhysicsWorld::Impl* w = World()) w->WakeAll();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !LayersCollide(a, b);
}

bool Physics::LayersCollide(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    return (S().matrix[static_cast<std::size_t>(a)] >> b) & 1u;
}

std::uint32_t Physics::CollisionMask(int layer) {
    return InRange(layer) ? S().matrix[static_cast<std::size_t>(layer)] : 0u;
}

Vector3 Physics::gravity() {
    return S().gravity;
}

void Physics::SetGravity(const Vector3& value) {
    S().gravity = value;
    if (PhysicsWorld::Impl* w = World()) w->ApplyGravityToBodies();
}

bool Physics::autoSyncTransforms() {
    return S().autoSyncTransforms;
}

void Physics::SetAutoSyncTransforms(bool value) {
    S().autoSyncTransforms = value;
}

bool Physics::queriesHitTriggers() {
    return S().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool value) {
    S().queriesHitTriggers = value;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld::Impl* w = World()) w->SyncAll();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld::Impl* w = QueryWorld();
    if (!w) return false;
    auto hits = w->Raycast(origin, direction, maxDistance, MakeFilter(layerMask, triggers), false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::RaycastExcluding(const Rigidbody& excluded, const Vector3& origin,
                               const Vector3& direction, RaycastHit& hit, float maxDistance,
                               std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld::Impl* w = QueryWorld();
    if (!w) return false;
    PhysicsWorld::Impl::QueryFilter filter = MakeFilter(layerMask, triggers);
    filter.ignoreBody = &excluded;
    return w->RaycastNearest(origin, direction, maxDistance, filter, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld::Impl* w = QueryWorld();
    if (!w) return {};
    return w->Raycast(origin, direction, maxDistance, MakeFilter(layerMask, triggers), true);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                         QueryTriggerInteraction triggers) {
    PhysicsWorld::Impl* w = QueryWorld();
    if (!w) return false;
    return w->SphereCast(origin, radius, direction, maxDistance, MakeFilter(layerMask, triggers),
                         hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius,
                                              std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld::Impl* w = QueryWorld();
    if (!w || !(radius > 0.0f)) return {};
    btSphereShape sphere(radius);
    return w->Overlap(sphere, center, IdentityRotation(), MakeFilter(layerMask, triggers));
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld::Impl* w = QueryWorld();
    if (!w) return {};
    const Vector3 half = glm::abs(halfExtents);
    if (!(half.x > 0.0f) || !(half.y > 0.0f) || !(half.z > 0.0f)) return {};
    btBoxShape box(ToBullet(half));
    return w->Overlap(box, center, glm::normalize(orientation), MakeFilter(layerMask, triggers));
}

}  // namespace engine
