#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/math/Types.h"

namespace engine {

// The built mesh as Detour holds it; only the navigation sources see it.
struct NavMeshDetour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;

    // The polygon nearest to a position within the half extents, and the point on it.
    dtPolyRef Nearest(const Vector3& position, const Vector3& halfExtents, Vector3& point) const {
        dtPolyRef ref = 0;
        float p[3];
        const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
        query->findNearestPoly(&position.x, extents, &filter, &ref, p);
        if (ref) point = Vector3(p[0], p[1], p[2]);
        return ref;
    }
};

}  // namespace engine
