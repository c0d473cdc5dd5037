#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace Tevrin {

class GearSystem;
class MarvekVehicleController;

// One looping engine sound whose volume follows the throttle and whose pitch climbs through each
// gear's speed band, bouncing off the limiter when revved in place or in the air.
class AudioSystem : public engine::Component {
public:
    engine::Ref<engine::AudioSource> engineSound;
    engine::Ref<engine::AudioSource> GearSound;
    float minPitch = 0.0f;
    float maxPitch = 0.0f;
    engine::Ref<GearSystem> gearSystem;
    engine::Ref<Tevrin::MarvekVehicleController> MarvekVehicleController;

    void OnStart() override;
    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace Tevrin
