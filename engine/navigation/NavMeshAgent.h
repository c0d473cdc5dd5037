#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

// An agent on the navigation mesh: it plans a path from where its object stands to its
// destination, wants to move along it at its speed (the desired velocity) and, unless told not
// to, moves and turns its object that way each frame within its acceleration and angular speed.
// Its position is its object's, so something else may place the object between frames.
class NavMeshAgent : public Component {
public:
    float radius = 0.5f;
    float height = 2.0f;
    // m/s.
    float speed = 3.5f;
    // Degrees per second.
    float angularSpeed = 120.0f;
    // m/s².
    float acceleration = 8.0f;
    // 0 the most important, 99 the least. Kept for the agents' mutual avoidance.
    int avoidancePriority = 50;
    bool updatePosition = true;
    bool updateRotation = true;

    // Plans a path to the point; false when the agent or the point lies off the mesh. Asking for
    // the same destination again keeps the path.
    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return destination_; }
    void ResetPath();

    // The agent's object stands on (within reach of) the mesh.
    bool isOnNavMesh();
    bool hasPath() const { return path_.status != NavMeshPathStatus::PathInvalid; }
    NavMeshPathStatus pathStatus() const { return path_.status; }
    // The path's corners from the agent's place to its end.
    const NavMeshPath& path() const { return path_; }
    // Towards the next corner at the agent's speed, slowing to stop at the end; zero without a
    // path.
    Vector3 desiredVelocity() const { return desiredVelocity_; }
    Vector3 velocity() const { return velocity_; }

    void OnFrame() override;
    void OnDisable() override;

private:
    Vector3 HalfExtents() const;
    // Follows the agent's place along the planned polygons and finds the corners again.
    void Refresh();
    bool Plan();
    void UpdateCorners();

    Vector3 destination_{0.0f};
    bool hasDestination_ = false;
    NavMeshPath path_;
    Vector3 desiredVelocity_{0.0f};
    Vector3 velocity_{0.0f};
    Vector3 onMesh_{0.0f};
    Vector3 pathEnd_{0.0f};
    // Detour polygon ids.
    std::uint32_t currentPoly_ = 0;
    std::vector<std::uint32_t> polys_;
    std::uint64_t plannedVersion_ = 0;
};

}  // namespace engine
