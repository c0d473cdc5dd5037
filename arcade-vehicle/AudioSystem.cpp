#include "arcade-vehicle/AudioSystem.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "arcade-vehicle/GearSystem.h"
#include "arcade-vehicle/MarvekVehicleController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"

namespace Tevrin {

void AudioSystem::OnStart() {
    gearSystem = GetComponent<GearSystem>();
    MarvekVehicleController = GetComponent<Tevrin::MarvekVehicleController>();
    if (engine::AudioSource* sound = engineSound.Get()) sound->pitch = minPitch;
}

void AudioSystem::OnFrame() {
    engine::AudioSource* sound = engineSound.Get();
    const GearSystem* gears = gearSystem.Get();
    const Tevrin::MarvekVehicleController* car = MarvekVehicleController.Get();
    if (!sound || !gears || !car) return;
    const float dt = engine::Time::DeltaTime();
    const bool throttle = std::abs(car->accelerationInput) > 0.1f;

    sound->volume = engine::MoveTowards(sound->volume, throttle ? 1.0f : 0.5f, dt);

    const float band = static_cast<float>(
        gears->gearSpeeds[static_cast<std::size_t>(engine::Clamp(gears->currentGear, 0, 4))]);
    const float pitch =
        minPitch + (maxPitch - minPitch) * engine::Clamp01(std::abs(gears->VehicleSpeed) / band);

    if (car->vehicleIsGrounded) {
        const bool revvingInPlace = throttle && glm::length(car->localVehicleVelocity) < 5.0f &&
                                    std::abs(car->handbrakeInput) > 0.1f;
        if (revvingInPlace) {
            sound->pitch = engine::MoveTowards(sound->pitch, maxPitch, dt);
            if (sound->pitch > maxPitch - 0.05f) sound->pitch -= 0.2f;
        } else {
            sound->pitch = engine::MoveTowards(sound->pitch, pitch, 2.0f * dt);
        }
    } else if (throttle) {
        sound->pitch = engine::MoveTowards(sound->pitch, maxPitch, dt);
        if (sound->pitch > maxPitch - 0.05f && gears->currentGear <= 1) sound->pitch -= 0.2f;
    } else {
        sound->pitch = engine::MoveTowards(sound->pitch, pitch, dt);
    }
}

void AudioSystem::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(engineSound);
    map.Remap(GearSound);
    map.Remap(gearSystem);
    map.Remap(MarvekVehicleController);
}

}  // namespace Tevrin
