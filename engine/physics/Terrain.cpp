#include "engine/physics/Terrain.h"

#include "engine/core/SceneObject.h"

namespace engine {

const std::vector<Terrain*>& Terrain::ActiveTerrains() {
    static std::vector<Terrain*> v;
    return v;
}
Vector3 Terrain::GetPosition() const {
    return transform().Position();
}
float Terrain::SampleHeight(const Vector3&) const {
    return 0.0f;
}
void Terrain::OnEnable() {}
void Terrain::OnDisable() {}

}  // namespace engine
