#include "arcade-vehicle/TireSmoke.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace Tevrin {

void TireSmoke::OnCreate() {
    smoke = GetComponent<engine::ParticleSystem>();
}

void TireSmoke::playSmoke() {
    if (engine::ParticleSystem* particles = smoke.Get()) particles->Play();
}

void TireSmoke::stopSmoke() {
    if (engine::ParticleSystem* particles = smoke.Get()) particles->Stop();
}

void TireSmoke::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(smoke);
}

}  // namespace Tevrin
