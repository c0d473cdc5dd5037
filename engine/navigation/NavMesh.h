#pragma once

#include <cstdint>

#include "engine/math/Types.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMeshWalkable;
struct NavMeshDetour;

// How the navigation mesh is built: the one agent size it is made for (walkable edges are eroded
// by the radius, low ceilings and steps above the climb are left out) and the voxel grid.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    // Degrees.
    float agentMaxSlope = 45.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    // Cells along a tile's side; larger worlds get larger tiles.
    int tileSize = 128;
};

// The scene's navigation mesh, built with Recast from the static colliders under an enabled
// NavMeshWalkable and searched with Detour. It is built when a scene has loaded and again,
// before the next query, whenever the walkable statics changed. Every Runtime starts without one.
class NavMesh {
public:
    static NavMeshBuildSettings& Settings();

    // Builds from the walkable statics now; false when there is nothing walkable to build on.
    static bool Build();
    // Builds again when the walkable statics changed since the last build (checked at most
    // once per frame, and at once after a marker was enabled or disabled).
    static void EnsureCurrent();
    // Moves on with every build, so agents know to plan again.
    static std::uint64_t Version();
    static bool HasMesh();
    static int TileCount();
    static int PolygonCount();

    // The nearest point of the mesh within the box of the given half extents round a position.
    static bool SamplePosition(const Vector3& position, const Vector3& halfExtents,
                               Vector3& onMesh);
    // The path between the mesh points nearest to `from` and `to` (within a few metres).
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);

    // The Runtime's: back to no mesh and default settings.
    static void Reset();
    // The markers' own.
    static void AddWalkable(NavMeshWalkable& walkable);
    static void RemoveWalkable(NavMeshWalkable& walkable);
    // The agents': the Detour mesh and query, current; none without a mesh.
    static NavMeshDetour* Detour();
};

}  // namespace engine
