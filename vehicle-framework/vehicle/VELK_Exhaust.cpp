#include "vehicle-framework/vehicle/VELK_Exhaust.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"

float VELK_Exhaust::FlareBrightness(float brightness, float angle, float distance, float previous) {
    // A camera inside the pipe sees no flare, and the falloff by distance has nothing to divide.
    if (distance < 1e-5f) return 0.0f;
    if (angle == 0.0f) return previous;
    const float f = ((100.0f - 1.11f * angle) / 100.0f) * (4.0f / distance) * brightness * 0.5f;
    // Seen from behind the pipe's axis the falloff would turn negative.
    return std::max(f, 0.0f);
}

void VELK_Exhaust::OnStart() {
    particle = GetComponent<engine::ParticleSystem>();
    if (!particle) {
        engine::LogError(*this, "ParticleSystem couldn't found on this exhaust named " + name() +
                                    ", disabling this script!");
        SetEnabled(false);
        return;
    }
    if (engine::ParticleSystem* flameSystem = flame.Get()) {
        flameLight = flameSystem->GetComponentInChildren<engine::Light>();
        if (engine::Light* light = flameLight.Get())
            light->renderMode = engine::LightRenderMode::ForceVertex;
    }
    lensFlare = GetComponentInChildren<engine::LensFlare>();
    // The pipe's own flare replaces the one the flame light would draw.
    if (engine::Light* light = flameLight.Get(); light && light->flare) light->flare.reset();
}

void VELK_Exhaust::OnFrame() {
    engine::ParticleSystem* smoke = particle.Get();
    if (!smoke) return;
    VELK_CarController* car = CarController();
    const VELK_Engine* enginePart = car ? car->Engine() : nullptr;
    if (!enginePart) {
        smoke->emission.enabled = false;
        // Without an engine nothing pops, and the sound must not keep playing pops.
        popping = false;
        return;
    }
    const bool running = enginePart->engineRunning;
    Smoke(running, car->speed, car->throttleInput_V);
    Flame(running, car->engineRPM, car->throttleInput_V, car->nosInput_V);
    if (lensFlare) LensFlare();
}

void VELK_Exhaust::Smoke(bool running, float speed, float throttle) {
    engine::ParticleSystem& smoke = *particle.Get();
    if (!running || std::abs(speed) > 20.0f) {
        smoke.emission.enabled = false;
        return;
    }
    smoke.emission.enabled = true;
    smoke.emission.rateOverTime = engine::Clamp(maxEmission * throttle, minEmission, maxEmission);
    smoke.main.startSpeed = engine::Clamp(maxSpeed * throttle, minSpeed, maxSpeed);
    smoke.main.startSize = engine::Clamp(maxSize * throttle, minSize, maxSize);
}

void VELK_Exhaust::Flame(bool running, float rpm, float throttle, float nitrous) {
    engine::ParticleSystem* flameSystem = flame.Get();
    if (!flameSystem) return;
    engine::Light* light = flameLight.Get();

    if (!running) {
        particle->emission.enabled = false;
        flameSystem->emission.enabled = false;
        if (light) light->intensity = 0.0f;
        // A stopped engine does not pop; the sound plays pops for as long as this is set.
        popping = false;
        return;
    }

    if (throttle >= 0.25f) flameTime = 0.0f;
    const bool boosting = nitrous >= 0.75f;
    const bool cutOff =
        flameOnCutOff && rpm >= 5000.0f && rpm <= 5500.0f && throttle <= 0.25f && flameTime <= 0.5f;

    if (!cutOff && !boosting) {
        popping = false;
        flameSystem->emission.enabled = false;
        if (light) light->intensity = 0.0f;
        return;
    }

    popping = true;
    flameTime += engine::Time::DeltaTime();
    flameSystem->emission.enabled = true;
    const engine::Color color = boosting ? boostFlameColor : flameColor;
    flameSystem->main.startColor = color;
    if (light) {
        light->intensity = engine::Random::Global().Range(0.25f, 1.0f) * 3.0f;
        light->color = color;
    }
}

void VELK_Exhaust::LensFlare() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vector3 toCamera = camera->transform().Position() - transform().Position();
    const float angle = engine::Angle(transform().Forward(), toCamera);
    finalFlareBrightness =
        FlareBrightness(flareBrightness, angle, glm::length(toCamera), finalFlareBrightness);
    if (const engine::Light* light = flameLight.Get()) {
        lensFlare->brightness = finalFlareBrightness * light->intensity;
        lensFlare->color = light->color;
    }
}

void VELK_Exhaust::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(particle);
    map.Remap(flame);
    map.Remap(flameLight);
    map.Remap(lensFlare);
}
