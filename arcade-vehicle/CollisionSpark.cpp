#include "arcade-vehicle/CollisionSpark.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Contact.h"

namespace Tevrin {

void CollisionSpark::OnStart() {
    engine::AudioSource* source = object().AddComponent<engine::AudioSource>();
    source->spatialBlend = 1.0f;
    CollisionAudioSource = source;
}

void CollisionSpark::OnContactBegin(const engine::Contact& contact) {
    if (!(glm::length(contact.impulse) > Collision_impulse) || contact.contacts.empty()) return;
    if (spark) engine::Instantiate(*spark, contact.contacts[0].point, engine::IdentityRotation());
    if (engine::AudioSource* source = CollisionAudioSource.Get(); source && collision_sfx)
        source->PlayOneShot(collision_sfx);
}

}  // namespace Tevrin
