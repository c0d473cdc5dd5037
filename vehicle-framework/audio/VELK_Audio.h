#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/physics/Contact.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_Settings;

// The vehicle's sound part. Each frame it drives the continuous sounds from the controller's and
// the parts' state (engine layers by rpm and throttle, engine start, turbo and blow-off, gear
// shifts, reversing, brakes, a flat tyre, nitrous, exhaust pops, wind), creating each source
// through the sound factory when first needed; the controller hands it crashes and tyres that
// deflate or are inflated. Every source lives under this part's object.
class VELK_Audio : public VELK_Component {
public:
    // One engine layer: an on-throttle and an off-throttle loop sharing the pitch, their volumes
    // split by the fuel input.
    struct EngineSound {
        engine::Ref<engine::AudioSource> audioSourceOn;
        std::shared_ptr<engine::AudioClip> audioClipOn;
        engine::Ref<engine::AudioSource> audioSourceOff;
        std::shared_ptr<engine::AudioClip> audioClipOff;
        engine::Vector3 localPosition{0.0f, 0.0f, 1.5f};
        float minPitch = 0.1f;
        float maxPitch = 1.0f;
        float minRPM = 600.0f;
        float maxRPM = 8000.0f;
        float minDistance = 10.0f;
        float maxDistance = 200.0f;
        float minVolume = 0.0f;
        float maxVolume = 1.0f;
    };

    // A sound with one clip.
    struct SingleSound {
        engine::Ref<engine::AudioSource> audioSource;
        std::shared_ptr<engine::AudioClip> audioClips;
        engine::Vector3 localPosition{0.0f};
        float minDistance = 10.0f;
        float maxDistance = 100.0f;
        float maxVolume = 1.0f;
    };
    // A sound that draws one of several clips.
    struct MultiSound {
        engine::Ref<engine::AudioSource> audioSource;
        std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
        engine::Vector3 localPosition{0.0f};
        float minDistance = 10.0f;
        float maxDistance = 100.0f;
        float maxVolume = 1.0f;
    };

    struct EngineStart : SingleSound {
        EngineStart() { localPosition = {0.0f, 0.0f, 1.5f}; }
    };
    struct GearboxSound : MultiSound {
        GearboxSound() {
            minDistance = 1.0f;
            maxDistance = 10.0f;
        }
    };
    struct CrashSound : MultiSound {};
    struct ReverseSound : SingleSound {
        float minPitch = 0.8f;
        float maxPitch = 1.0f;
    };
    struct WindSound : SingleSound {
        WindSound() { maxVolume = 0.1f; }
    };
    struct BrakeSound : SingleSound {
        BrakeSound() { maxVolume = 0.25f; }
    };
    struct NosSound : SingleSound {};
    struct TurboSound : SingleSound {
        TurboSound() { localPosition = {0.0f, 0.0f, 1.5f}; }
    };
    struct ExhaustFlameSound : MultiSound {
        ExhaustFlameSound() { localPosition = {0.0f, -0.5f, -2.0f}; }
    };
    struct BlowSound : MultiSound {
        BlowSound() {
            localPosition = {0.0f, 0.0f, -1.5f};
            minDistance = 1.0f;
            maxDistance = 20.0f;
            maxVolume = 0.2f;
        }
    };
    struct DeflateSound : SingleSound {
        DeflateSound() {
            localPosition = {0.0f, 0.0f, 1.0f};
            maxDistance = 20.0f;
        }
    };
    struct InflateSound : SingleSound {
        bool lastInflate = true;
    };
    struct FlatSound : SingleSound {};

    std::shared_ptr<engine::AudioMixerGroup> audioMixer;
    // Four slots, none holding a layer until one is authored.
    std::vector<std::optional<EngineSound>> engineSounds =
        std::vector<std::optional<EngineSound>>(4);
    std::optional<EngineStart> engineStart = EngineStart();
    std::optional<GearboxSound> gearboxSound = GearboxSound();
    int lastGear = 0;
    std::optional<CrashSound> crashSound = CrashSound();
    std::optional<ReverseSound> reverseSound = ReverseSound();
    std::optional<WindSound> windSound = WindSound();
    std::optional<BrakeSound> brakeSound = BrakeSound();
    std::optional<NosSound> nosSound = NosSound();
    std::optional<TurboSound> turboSound = TurboSound();
    std::optional<ExhaustFlameSound> exhaustFlameSound = ExhaustFlameSound();
    std::optional<BlowSound> blowSound = BlowSound();
    std::optional<DeflateSound> wheelDeflateSound = DeflateSound();
    std::optional<InflateSound> wheelInflateSound = InflateSound();
    // Silent until a record is authored.
    std::optional<FlatSound> wheelFlatSound;
    std::vector<engine::Ref<engine::AudioSource>> allAudioSources;
    std::vector<bool> audioStatesBeforeDisabling;

    // Destroys every layer's sources and drops the layers for good.
    void DisableEngineSounds();
    void Reload();
    // Shortly after start: notes every source under the part.
    engine::Routine GetAllAudioSources();

    // A contact that began: a crash one-shot at the first contact point, louder with the impulse.
    void OnCollision(const engine::Contact& collision);
    void DeflateWheel();
    void InflateWheel();

    // The documented starting set for a vehicle being authored: four layers (low, medium, high,
    // idle) and every other record anew, with the clips the settings hold.
    void ApplyStartingSet(const VELK_Settings& settings);

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void Engine();
    void Gearbox();
    void Wheel();
    void Exhaust();
    void Others();

    // A source under this part, at localPosition relative to it.
    engine::AudioSource* NewSource(const std::shared_ptr<engine::AudioClip>& clip,
                                   const engine::Vector3& localPosition, float minDistance,
                                   float maxDistance, float volume, bool loop, bool playNow,
                                   bool destroyAfterFinished);
    // Every source under the part, inactive ones included.
    std::vector<engine::Ref<engine::AudioSource>> CollectAudioSources() const;
};
