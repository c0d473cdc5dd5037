#include "vehicle-framework/audio/VELK_Audio.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/math/Random.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle-framework/core/VELK_AudioSource.h"
#include "vehicle-framework/core/VELK_SafeDivide.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Exhaust.h"
#include "vehicle-framework/vehicle/VELK_Exhausts.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Nos.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using Clip = std::shared_ptr<engine::AudioClip>;

const Clip& RandomClip(const std::vector<Clip>& clips) {
    return clips[static_cast<std::size_t>(
        engine::Random::Global().Range(0, static_cast<int>(clips.size())))];
}

// What a wheel's collider brakes and turns at; 0 without one.
float BrakeTorqueOf(VELK_WheelCollider& wheel) {
    const engine::WheelCollider* collider = wheel.WheelCollider();
    return collider ? collider->brakeTorque : 0.0f;
}

float RPMOf(VELK_WheelCollider& wheel) {
    const engine::WheelCollider* collider = wheel.WheelCollider();
    return collider ? collider->rpm() : 0.0f;
}

}  // namespace

engine::AudioSource* VELK_Audio::NewSource(const Clip& clip, const engine::Vector3& localPosition,
                                           float minDistance, float maxDistance, float volume,
                                           bool loop, bool playNow, bool destroyAfterFinished) {
    engine::AudioSource* source = VELK_AudioSource::NewAudioSource(
        audioMixer, &object(), clip ? clip->name : std::string(), minDistance, maxDistance, volume,
        clip, loop, playNow, destroyAfterFinished);
    if (source) source->transform().SetLocalPosition(localPosition);
    return source;
}

void VELK_Audio::OnFrame() {
    Engine();
    Gearbox();
    Wheel();
    Exhaust();
    Others();
}

void VELK_Audio::Engine() {
    VELK_CarController* car = CarController();
    const VELK_Engine* enginePart = car ? car->Engine() : nullptr;
    if (!enginePart) return;

    if (engineStart && engineStart->audioClips) {
        EngineStart& start = *engineStart;
        if (!start.audioSource)
            start.audioSource = NewSource(start.audioClips, start.localPosition, start.minDistance,
                                          start.maxDistance, start.maxVolume, false, false, false);
        // Once per start attempt: again only after it has finished while still starting.
        engine::AudioSource* source = start.audioSource.Get();
        if (source && !source->isPlaying() && enginePart->engineStarting) source->Play();
    }

    const float rpm = car->engineRPM;
    for (std::optional<EngineSound>& slot : engineSounds) {
        if (!slot) continue;
        EngineSound& layer = *slot;
        if (!layer.audioSourceOn && layer.audioClipOn)
            layer.audioSourceOn =
                NewSource(layer.audioClipOn, layer.localPosition, layer.minDistance,
                          layer.maxDistance, 0.0f, true, false, false);
        engine::AudioSource* on = layer.audioSourceOn.Get();
        if (on && !on->isPlaying()) on->Play();
        if (!layer.audioSourceOff && layer.audioClipOff)
            layer.audioSourceOff =
                NewSource(layer.audioClipOff, layer.localPosition, layer.minDistance,
                          layer.maxDistance, 0.0f, true, false, false);
        engine::AudioSource* off = layer.audioSourceOff.Get();
        if (off && !off->isPlaying()) off->Play();
        if (!on || !off) continue;

        const float pitch =
            layer.minPitch + (layer.maxPitch - layer.minPitch) *
                                 engine::Clamp01(VELK_SafeDivide(rpm, car->maxEngineRPM));
        const float band = layer.maxRPM - layer.minRPM;
        float volume =
            layer.minVolume + (layer.maxVolume - layer.minVolume) *
                                  engine::Clamp01(VELK_SafeDivide(rpm - layer.minRPM, band));
        // Above its band a layer fades out over one band width.
        if (rpm >= layer.maxRPM)
            volume *= 1.0f - engine::Clamp01(VELK_SafeDivide(rpm - layer.maxRPM, band));
        on->pitch = pitch;
        off->pitch = pitch;
        on->volume = volume * car->fuelInput_V;
        off->volume = volume * (1.0f - car->fuelInput_V);
    }

    if (turboSound && turboSound->audioClips) {
        TurboSound& turbo = *turboSound;
        if (engine::AudioSource* source = turbo.audioSource.Get())
            source->volume =
                turbo.maxVolume * engine::Clamp01(VELK_SafeDivide(enginePart->turboChargePsi,
                                                                  enginePart->maxTurboChargePsi));
        else
            turbo.audioSource = NewSource(turbo.audioClips, turbo.localPosition, turbo.minDistance,
                                          turbo.maxDistance, 0.0f, true, true, false);
    }

    if (blowSound && !blowSound->audioClips.empty()) {
        BlowSound& blow = *blowSound;
        engine::AudioSource* source = blow.audioSource.Get();
        if (!source) {
            blow.audioSource =
                NewSource(blow.audioClips.front(), blow.localPosition, blow.minDistance,
                          blow.maxDistance, blow.maxVolume, false, false, false);
            return;
        }
        // A blow-off that has started plays to its end.
        if (enginePart->turboBlowOut && !source->isPlaying()) {
            source->clip = RandomClip(blow.audioClips);
            source->Play();
        }
    }
}

void VELK_Audio::Gearbox() {
    VELK_CarController* car = CarController();
    if (!car || !car->Gearbox()) return;

    if (gearboxSound && !gearboxSound->audioClips.empty()) {
        GearboxSound& gear = *gearboxSound;
        // Every change sounds once: up, down, into and out of reverse.
        if (lastGear != car->currentGear)
            gear.audioSource =
                NewSource(RandomClip(gear.audioClips), gear.localPosition, gear.minDistance,
                          gear.maxDistance, gear.maxVolume, false, true, true);
        lastGear = car->currentGear;
    }

    if (reverseSound && reverseSound->audioClips) {
        ReverseSound& reverse = *reverseSound;
        if (engine::AudioSource* source = reverse.audioSource.Get()) {
            const float r = engine::Clamp01(car->speed / -40.0f);
            source->volume = r * reverse.maxVolume;
            source->pitch = reverse.minPitch + (reverse.maxPitch - reverse.minPitch) * r;
        } else {
            reverse.audioSource =
                NewSource(reverse.audioClips, reverse.localPosition, reverse.minDistance,
                          reverse.maxDistance, 0.0f, true, true, false);
        }
    }
}

void VELK_Audio::Wheel() {
    VELK_CarController* car = CarController();
    if (!car) return;
    const std::vector<engine::Ref<VELK_WheelCollider>>& wheels = car->AllWheelColliders();
    if (wheels.empty()) return;

    if (brakeSound && brakeSound->audioClips && brakeSound->audioClips->length > 0.0f) {
        BrakeSound& brake = *brakeSound;
        if (!brake.audioSource)
            brake.audioSource = NewSource(brake.audioClips, brake.localPosition, brake.minDistance,
                                          brake.maxDistance, 0.0f, true, true, false);
        const VELK_Axle* front = car->FrontAxle();
        VELK_WheelCollider* left = front ? front->leftWheelCollider.Get() : nullptr;
        VELK_WheelCollider* right = front ? front->rightWheelCollider.Get() : nullptr;
        engine::AudioSource* source = brake.audioSource.Get();
        if (left && right && source) {
            // Squeal needs both braking and turning wheels.
            const float b = engine::Clamp01(VELK_SafeDivide(
                BrakeTorqueOf(*left) + BrakeTorqueOf(*right), 2.0f * front->maxBrakeTorque));
            const float w = engine::Clamp01((RPMOf(*left) + RPMOf(*right)) * 0.5f / 50.0f);
            source->volume = brake.maxVolume * engine::Clamp01(b * w);
        }
    }

    if (wheelFlatSound && wheelFlatSound->audioClips) {
        FlatSound& flat = *wheelFlatSound;
        const bool anyFlat = std::any_of(wheels.begin(), wheels.end(), [](const auto& wheel) {
            return wheel && wheel->deflated;
        });
        engine::AudioSource* source = flat.audioSource.Get();
        if (anyFlat && !source) {
            flat.audioSource = NewSource(flat.audioClips, flat.localPosition, 1.0f, 15.0f, 0.0f,
                                         true, false, false);
            return;
        }
        if (anyFlat) {
            source->volume = std::min(std::abs(car->tractionWheelRPM2EngineRPM * 0.001f), 1.0f) *
                             (car->IsGrounded() ? 1.0f : 0.0f);
            if (!source->isPlaying()) source->Play();
        } else if (source && source->isPlaying()) {
            source->Stop();
        }
    }
}

void VELK_Audio::Exhaust() {
    VELK_CarController* car = CarController();
    VELK_OtherAddons* addons = car ? car->OtherAddonsManager() : nullptr;
    if (!addons) return;

    if (const VELK_Nos* nos = addons->Nos(); nos && nosSound && nosSound->audioClips) {
        NosSound& sound = *nosSound;
        if (engine::AudioSource* source = sound.audioSource.Get())
            source->volume = nos->nosInUse ? sound.maxVolume : 0.0f;
        else
            sound.audioSource = NewSource(sound.audioClips, sound.localPosition, sound.minDistance,
                                          sound.maxDistance, 0.0f, true, true, false);
    }

    VELK_Exhausts* exhausts = addons->Exhausts();
    if (!exhausts || !exhaustFlameSound || exhaustFlameSound->audioClips.empty()) return;
    const std::vector<engine::Ref<VELK_Exhaust>>& pipes = exhausts->Exhaust();
    // Only the first pipe drives the pops.
    const VELK_Exhaust* first = pipes.empty() ? nullptr : pipes.front().Get();
    if (!first) return;
    ExhaustFlameSound& pops = *exhaustFlameSound;
    engine::AudioSource* source = pops.audioSource.Get();
    if (!source) {
        pops.audioSource = NewSource(RandomClip(pops.audioClips), pops.localPosition,
                                     pops.minDistance, pops.maxDistance, 0.0f, true, true, false);
        return;
    }
    if (!source->isPlaying() && first->popping) {
        source->clip = RandomClip(pops.audioClips);
        source->volume = pops.maxVolume;
        source->Play();
    } else if (source->isPlaying() && !first->popping) {
        source->Stop();
    }
}

void VELK_Audio::Others() {
    VELK_CarController* car = CarController();
    if (!car || !windSound || !windSound->audioClips) return;
    WindSound& wind = *windSound;
    if (engine::AudioSource* source = wind.audioSource.Get())
        source->volume = std::min(std::abs(car->speed) / 200.0f, 1.0f) * wind.maxVolume * 0.2f;
    else
        wind.audioSource = NewSource(wind.audioClips, wind.localPosition, wind.minDistance,
                                     wind.maxDistance, 0.0f, true, true, false);
}

void VELK_Audio::OnCollision(const engine::Contact& collision) {
    if (!crashSound || crashSound->audioClips.empty()) return;
    CrashSound& crash = *crashSound;
    const float volume =
        std::min(glm::length(collision.impulse) / 20000.0f, 1.0f) * crash.maxVolume;
    engine::AudioSource* source =
        NewSource(RandomClip(crash.audioClips), crash.localPosition, crash.minDistance,
                  crash.maxDistance, volume, false, true, true);
    if (!source) return;
    if (!collision.contacts.empty())
        source->transform().SetPosition(collision.contacts.front().point);
    crash.audioSource = source;
}

void VELK_Audio::DeflateWheel() {
    if (!wheelDeflateSound || !wheelDeflateSound->audioClips) return;
    DeflateSound& deflate = *wheelDeflateSound;
    deflate.audioSource =
        NewSource(deflate.audioClips, deflate.localPosition, 5.0f, 50.0f, 1.0f, false, true, true);
}

void VELK_Audio::InflateWheel() {
    if (!wheelInflateSound || !wheelInflateSound->audioClips) return;
    InflateSound& inflate = *wheelInflateSound;
    inflate.audioSource =
        NewSource(inflate.audioClips, inflate.localPosition, 5.0f, 50.0f, 1.0f, false, true, true);
}

void VELK_Audio::DisableEngineSounds() {
    for (std::optional<EngineSound>& slot : engineSounds) {
        if (!slot) continue;
        for (engine::AudioSource* source : {slot->audioSourceOn.Get(), slot->audioSourceOff.Get()})
            if (source) engine::Destroy(&source->object());
    }
    engineSounds.clear();
}

void VELK_Audio::Reload() {}

std::vector<engine::Ref<engine::AudioSource>> VELK_Audio::CollectAudioSources() const {
    std::vector<engine::Ref<engine::AudioSource>> sources;
    for (engine::AudioSource* source : GetComponentsInChildren<engine::AudioSource>(true))
        sources.emplace_back(source);
    return sources;
}

engine::Routine VELK_Audio::GetAllAudioSources() {
    co_await engine::Seconds(0.1);
    // While switched off, the sources noted at the switch stay paired with their states.
    if (enabled()) allAudioSources = CollectAudioSources();
}

void VELK_Audio::OnStart() {
    VELK_Component::OnStart();
    StartRoutine(GetAllAudioSources());
}

void VELK_Audio::OnEnable() {
    VELK_Component::OnEnable();
    if (allAudioSources.empty() || allAudioSources.size() != audioStatesBeforeDisabling.size())
        return;
    for (std::size_t i = 0; i < allAudioSources.size(); ++i) {
        if (engine::AudioSource* source = allAudioSources[i].Get())
            source->object().SetActive(audioStatesBeforeDisabling[i]);
    }
}

void VELK_Audio::OnDisable() {
    VELK_Component::OnDisable();
    // Sources come and go (a flat tyre's loop starts at the first deflation), so they are
    // gathered at the switch itself.
    allAudioSources = CollectAudioSources();
    audioStatesBeforeDisabling.assign(allAudioSources.size(), false);
    for (std::size_t i = 0; i < allAudioSources.size(); ++i) {
        engine::AudioSource* source = allAudioSources[i].Get();
        if (!source) continue;
        audioStatesBeforeDisabling[i] = source->object().ActiveSelf();
        source->object().SetActive(false);
    }
}

void VELK_Audio::ApplyStartingSet(const VELK_Settings& settings) {
    struct Layer {
        float minRPM, maxRPM, maxVolume;
        Clip on, off;
    };
    const Layer layers[] = {
        {0.0f, 3000.0f, 0.55f, settings.engineLowClipOn, settings.engineLowClipOff},
        {2000.0f, 6000.0f, 0.65f, settings.engineMedClipOn, settings.engineMedClipOff},
        {6000.0f, 8000.0f, 0.75f, settings.engineHighClipOn, settings.engineHighClipOff},
        {0.0f, 800.0f, 0.75f, settings.engineIdleClipOn, settings.engineIdleClipOff},
    };
    engineSounds.clear();
    for (const Layer& l : layers) {
        EngineSound& layer = engineSounds.emplace_back(EngineSound()).value();
        layer.minPitch = 0.85f;
        layer.maxPitch = 1.65f;
        layer.minRPM = l.minRPM;
        layer.maxRPM = l.maxRPM;
        layer.maxVolume = l.maxVolume;
        layer.audioClipOn = l.on;
        layer.audioClipOff = l.off;
    }

    // Assigned rather than emplaced: Clang judges a nested record with member initialisers not
    // default-constructible inside std::optional.
    auto fill = [](auto& record, const auto& clips) {
        record = typename std::remove_cvref_t<decltype(record)>::value_type{};
        if (clips) record->audioClips = clips;
    };
    auto fillMany = [](auto& record, const std::vector<Clip>& clips) {
        record = typename std::remove_cvref_t<decltype(record)>::value_type{};
        if (!clips.empty()) record->audioClips = clips;
    };
    fill(engineStart, settings.engineStartClip);
    fillMany(gearboxSound, settings.gearClips);
    fillMany(crashSound, settings.crashClips);
    fill(reverseSound, settings.reversingClip);
    fill(windSound, settings.windClip);
    fill(brakeSound, settings.brakeClip);
    fill(nosSound, settings.NOSClip);
    fillMany(exhaustFlameSound, settings.exhaustFlameClips);
    fill(turboSound, settings.turboClip);
    fillMany(blowSound, settings.blowoutClip);
    fill(wheelDeflateSound, settings.wheelDeflateClip);
    fill(wheelInflateSound, settings.wheelInflateClip);
    fill(wheelFlatSound, settings.wheelFlatClip);
}

void VELK_Audio::RegisterPart(VELK_CarController& carController) {
    carController._audio = this;
}

void VELK_Audio::ResetPart() {
    Reload();
}

void VELK_Audio::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    for (std::optional<EngineSound>& slot : engineSounds) {
        if (!slot) continue;
        map.Remap(slot->audioSourceOn);
        map.Remap(slot->audioSourceOff);
    }
    auto remap = [&map](auto& record) {
        if (record) map.Remap(record->audioSource);
    };
    remap(engineStart);
    remap(gearboxSound);
    remap(crashSound);
    remap(reverseSound);
    remap(windSound);
    remap(brakeSound);
    remap(nosSound);
    remap(turboSound);
    remap(exhaustFlameSound);
    remap(blowSound);
    remap(wheelDeflateSound);
    remap(wheelInflateSound);
    remap(wheelFlatSound);
    for (engine::Ref<engine::AudioSource>& source : allAudioSources) map.Remap(source);
}
