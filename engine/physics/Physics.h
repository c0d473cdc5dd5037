#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Conventions.h"
#include "engine/math/Types.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether a query sees triggers: never, always, or as Physics::queriesHitTriggers says.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Layers, the collision matrix, global settings and the scene queries, over the current Runtime's
// physics world. The settings reset when a Runtime is created.
class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static void SetLayerName(int layer, std::string name);
    // Symmetric: colliders on layers a and b stop (or start again) touching.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
    // When set, queries first pick up transforms written since the last step.
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    // Carries transforms written since the last step into the simulation now.
    static void SyncTransforms();

    // Queries. Directions need not be unit length; a zero direction hits nothing. A ray or sweep
    // never reports a collider it starts inside; disabled colliders and objects are not seen.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same, passing over every collider of one body (a wheel's own car).
    static bool RaycastExcluding(const Rigidbody& excluded, const Vector3& origin,
                                 const Vector3& direction, RaycastHit& hit, float maxDistance,
                                 std::uint32_t layerMask, QueryTriggerInteraction triggers);
    // Sorted by distance; one hit per collider.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        std::uint32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         std::uint32_t layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = Infinity,
                           std::uint32_t layerMask = AllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders overlapping the volume, in no promised order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, std::uint32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = IdentityRotation(), std::uint32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether colliders on these layers may touch, by the matrix alone.
    static bool LayersCollide(int a, int b);
    // The layers that layer touches, as a mask (0 for a layer out of range).
    static std::uint32_t CollisionMask(int layer);

private:
    friend class PhysicsWorld;
    static void ResetSettings();
};

}  // namespace engine
