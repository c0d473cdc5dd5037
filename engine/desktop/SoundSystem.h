#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/desktop/SceneIndex.h"
#include "engine/math/Types.h"

namespace engine {
class AudioSource;
}

namespace engine::desktop {

struct SoundOptions {
    // Mix into memory on request (Render) instead of a sound card: tests and tools.
    bool loopback = false;
    int frequency = 44100;
    // Off: play as on a device without OpenAL's effects extension (tests).
    bool filters = true;
};

// Plays the engine's audio sources through OpenAL. Each frame, after the Runtime's tick, every
// playing source gets an OpenAL source of its own with the clip, volume (times its mixer group's),
// pitch, loop and, when spatial, its position, distances and roll-off; one-shots get short-lived
// sources of their own. The listener follows the scene's audio listener, its volume and pause.
// Clips are turned into buffers on first play from their samples. Low- and high-pass filters on
// a source's object filter its sound through OpenAL's effects extension (EFX) where the device
// has it; without it they are logged once and the sound plays unfiltered.
class SoundSystem {
public:
    // None when no device can be opened: the game then runs silent.
    static std::unique_ptr<SoundSystem> Open(const SoundOptions& options = {});
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    void Update(float frameSeconds);

    // Loopback only: the next `frames` stereo frames, interleaved left and right.
    std::vector<float> Render(int frames);

    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    int BufferCount() const { return static_cast<int>(buffers_.size()); }
    bool FiltersAvailable() const { return efx_.genFilters != nullptr; }
    int FilterCount() const;

private:
    struct OneShotVoice {
        const AudioClip* clip = nullptr;
        float time = 0.0f;
        ALuint source = 0;
    };
    struct Voice {
        Ref<AudioSource> owner;
        ALuint source = 0;
        const AudioClip* clip = nullptr;
        Vector3 lastPosition{0.0f};
        bool placed = false;
        bool seen = false;
        ALuint filter = 0;  // 0: unfiltered
        std::vector<OneShotVoice> oneShots;
    };
    // The effects extension's filter calls; all null without it.
    struct Efx {
        LPALGENFILTERS genFilters = nullptr;
        LPALDELETEFILTERS deleteFilters = nullptr;
        LPALFILTERI filteri = nullptr;
        LPALFILTERF filterf = nullptr;
    };
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        ALuint buffer = 0;  // 0: the clip has no sound
    };

    SoundSystem(ALCdevice* device, ALCcontext* context, const SoundOptions& options);
    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip);
    void UpdateVoice(AudioSource& source, Voice& voice, float frameSeconds);
    void Place(ALuint al, const AudioSource& source, const Vector3& position,
               const Vector3& velocity, float gain, float pitch, bool paused, ALint filter) const;
    // Sets the voice's filter from the filters on the source's object; the filter to give its
    // OpenAL sources (AL_FILTER_NULL for none).
    ALint UpdateFilter(const AudioSource& source, Voice& voice);
    void Free(Voice& voice) const;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    bool perSourceDistanceModel_ = false;
    Efx efx_;
    bool warnedNoFilters_ = false;
    // The sources and listeners, found again only when the scene's structure changed.
    SceneIndex index_;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    Vector3 listenerLast_{0.0f};
    bool listenerPlaced_ = false;
};

}  // namespace engine::desktop
