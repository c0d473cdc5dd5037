#pragma once

#include <vector>

#include "engine/math/Types.h"

namespace engine {

enum class NavMeshPathStatus {
    // The path reaches the destination.
    PathComplete,
    // The destination cannot be reached; the path ends at the nearest point that can.
    PathPartial,
    // No path: the start or the destination lies off the mesh, or there is no mesh.
    PathInvalid,
};

// A path over the navigation mesh as the straight segments an agent walks: the first corner is
// where the path starts, the last where it ends.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace engine
