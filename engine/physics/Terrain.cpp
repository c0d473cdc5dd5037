#include "engine/physics/Terrain.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/TerrainData.h"

namespace engine {

namespace {

std::vector<Terrain*>& Active() {
    static std::vector<Terrain*> terrains;
    return terrains;
}

}  // namespace

Terrain::~Terrain() {
    std::erase(Active(), this);
}

const std::vector<Terrain*>& Terrain::ActiveTerrains() {
    return Active();
}

void Terrain::ClearActiveTerrains() {
    Active().clear();
}

Vector3 Terrain::GetPosition() const {
    return transform().Position();
}

float Terrain::SampleHeight(const Vector3& worldPoint) const {
    const Vector3 origin = GetPosition();
    if (!terrainData) return origin.y;
    return origin.y +
           terrainData->GetInterpolatedHeight(worldPoint.x - origin.x, worldPoint.z - origin.z);
}

void Terrain::OnEnable() {
    if (std::find(Active().begin(), Active().end(), this) == Active().end())
        Active().push_back(this);
}

void Terrain::OnDisable() {
    std::erase(Active(), this);
}

}  // namespace engine
