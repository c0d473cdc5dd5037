#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Tevrin {

// Sparks and a crash sound where a hard contact begins.
class CollisionSpark : public engine::Component {
public:
    // The spark effect; it removes itself.
    std::shared_ptr<engine::Template> spark;
    // Impulse in N·s that a contact must exceed.
    float Collision_impulse = 7000.0f;
    std::shared_ptr<engine::AudioClip> collision_sfx;
    engine::Ref<engine::AudioSource> CollisionAudioSource;

    void OnStart() override;
    void OnContactBegin(const engine::Contact& contact) override;
};

}  // namespace Tevrin
