#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class TerrainData;

// A heightfield ground placed at its object's position (the grid's corner; the terrain spreads
// along +x and +z). Its collision is a TerrainCollider on the same object.
class Terrain : public Component {
public:
    Terrain() = default;
    Terrain(const Terrain&) = default;
    ~Terrain() override;

    std::shared_ptr<TerrainData> terrainData;

    // Enabled terrains on active objects, in the order they became so.
    static const std::vector<Terrain*>& ActiveTerrains();

    Vector3 GetPosition() const;
    // World height of the ground under a world point; the position's height off the terrain.
    float SampleHeight(const Vector3& worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // A fresh Runtime starts with none.
    static void ClearActiveTerrains();
};

}  // namespace engine
