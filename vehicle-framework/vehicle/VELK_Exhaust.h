#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "vehicle-framework/core/VELK_Component.h"

// One exhaust pipe: smoke by the throttle while the engine runs slowly, and flames (pops) when
// the throttle is lifted near the rev limiter or while nitrous is used. The vehicle's sound reads
// `popping`. The emission modules of the smoke and the flame are reached through their systems.
class VELK_Exhaust : public VELK_Component {
public:
    // Pop when the throttle is lifted between 5000 and 5500 rpm.
    bool flameOnCutOff = false;
    // The smoke, on this object.
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::ParticleSystem> flame;
    engine::Ref<engine::Light> flameLight;
    engine::Ref<engine::LensFlare> lensFlare;
    float flareBrightness = 1.0f;
    float finalFlareBrightness = 0.0f;
    // Seconds the current pop has lasted.
    float flameTime = 0.0f;
    engine::Color flameColor = engine::Color::Red();
    engine::Color boostFlameColor = engine::Color::Blue();
    float minEmission = 5.0f;
    float maxEmission = 20.0f;
    float minSize = 1.0f;
    float maxSize = 4.0f;
    float minSpeed = 0.1f;
    float maxSpeed = 1.0f;
    // Flames are being shot this frame.
    bool popping = false;

    // The flare's brightness for a camera at this angle (degrees off the pipe's axis) and
    // distance: never below 0, and none with the camera at the pipe. At angle 0 it keeps
    // `previous`.
    static float FlareBrightness(float flareBrightness, float angle, float distance,
                                 float previous);

    void OnStart() override;
    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void Smoke(bool running, float speed, float throttle);
    void Flame(bool running, float rpm, float throttle, float nitrous);
    void LensFlare();
};
