#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// A sound emitter. Headless: it keeps the playback state exactly (what plays, where in the clip)
// so game logic can rely on it; a device backend later reads the same state. Playback runs in
// real time, scaled by the pitch, so it ignores the time scale; deactivating the object stops it.
class AudioSource : public Component {
public:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        float time = 0.0f;
    };

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Starts playing whenever the source becomes enabled and active.
    bool playOnAwake = true;
    // 0 = flat (2D), 1 = fully positional (3D).
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float dopplerLevel = 1.0f;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    bool mute = false;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    int priority = 128;

    // From the start of the clip; nothing plays without a clip or while the source is not
    // enabled and active.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once on top of whatever the source plays; the source's clip is unchanged.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.0f);

    // True while the clip plays (not while paused) or a one-shot is still sounding.
    bool isPlaying() const;
    // The source's own clip alone, one-shots left out, for a device backend.
    bool ClipPlaying() const { return playing_ && !paused_; }
    // Playback position in the clip, seconds.
    float time() const { return time_; }
    void SetTime(float seconds);
    const std::vector<OneShot>& OneShots() const { return oneShots_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
