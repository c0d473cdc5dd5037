#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class AudioSource;
}

namespace Tevrin {

class Skidmarks;
class TireSmoke;

// One wheel's skid effect: each physics step it lays a mark as dark as the wheel's skid value
// and, above 0.4, plays tyre smoke and the skid sound.
class WheelSkid : public engine::Component {
public:
    static constexpr float SmokeThreshold = 0.4f;

    engine::Ref<Skidmarks> skidmarks;
    engine::Ref<TireSmoke> smoke;
    engine::Ref<engine::AudioSource> skidSound;
    // The section laid last; -1 when the wheel is not marking.
    int lastSkid = -1;
    float radius = 0.0f;
    float skidTotal = 0.0f;
    engine::Vector3 skidPoint{0.0f};
    engine::Vector3 normal{0.0f};

    void setWheelSkidvalues_Start(Skidmarks* marks, float wheelRadius);
    void setWheelSkidvalues_Update(float skid, const engine::Vector3& point,
                                   const engine::Vector3& groundNormal);

    void OnStart() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace Tevrin
