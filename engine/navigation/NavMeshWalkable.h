#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks the static colliders on its object and below it (road segments, ground boxes, terrains)
// as ground the navigation mesh is built on, or as obstacles that cut it. Colliders that move with
// a body never count. Enabling, disabling or removing the marker, and moving or changing what it
// marks, rebuilds the mesh before the next query.
class NavMeshWalkable : public Component {
public:
    // Off: the colliders stand in the way instead (walls, barriers) and cut the mesh under them.
    bool walkable = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
