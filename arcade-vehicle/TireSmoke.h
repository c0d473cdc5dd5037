#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace Tevrin {

// The tyre smoke of one wheel: the particle system on the same object.
class TireSmoke : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> smoke;

    void playSmoke();
    void stopSmoke();

    void OnCreate() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace Tevrin
