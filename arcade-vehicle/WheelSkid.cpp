#include "arcade-vehicle/WheelSkid.h"

#include "arcade-vehicle/Skidmarks.h"
#include "arcade-vehicle/TireSmoke.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/render/ParticleSystem.h"

namespace Tevrin {

void WheelSkid::setWheelSkidvalues_Start(Skidmarks* marks, float wheelRadius) {
    skidmarks = marks;
    radius = wheelRadius;
}

void WheelSkid::setWheelSkidvalues_Update(float skid, const engine::Vector3& point,
                                          const engine::Vector3& groundNormal) {
    skidTotal = skid;
    skidPoint = point;
    normal = groundNormal;
}

void WheelSkid::OnStart() {
    if (TireSmoke* tireSmoke = smoke.Get())
        tireSmoke->transform().SetLocalPosition(engine::Vector3(0.0f, radius, 0.0f));
    skidSound = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* sound = skidSound.Get()) sound->mute = true;
}

void WheelSkid::OnPhysicsStep() {
    const float opacity = engine::Clamp01(skidTotal);
    engine::AudioSource* sound = skidSound.Get();
    engine::ParticleSystem* particles = nullptr;
    if (TireSmoke* tireSmoke = smoke.Get()) particles = tireSmoke->smoke.Get();

    if (opacity == 0.0f) {
        if (sound) sound->mute = true;
        lastSkid = -1;
        if (particles) particles->Stop();
        return;
    }

    if (Skidmarks* marks = skidmarks.Get())
        lastSkid = marks->AddSkidMark(skidPoint, normal, opacity, lastSkid);
    else
        lastSkid = -1;

    if (!smoke) return;
    if (opacity > SmokeThreshold) {
        if (particles) particles->Play();
        if (sound) {
            sound->mute = false;
            sound->volume = engine::Clamp01(opacity / 3.0f);
        }
    } else {
        if (particles) particles->Stop();
        if (sound) sound->mute = true;
    }
}

void WheelSkid::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(skidmarks);
    map.Remap(smoke);
    map.Remap(skidSound);
}

}  // namespace Tevrin
