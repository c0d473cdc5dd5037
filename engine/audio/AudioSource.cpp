#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    playing_ = clip != nullptr;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip || !IsActiveAndEnabled()) return;
    oneShots_.push_back(OneShot{std::move(oneShotClip), volumeScale, 0.0f});
}

bool AudioSource::isPlaying() const {
    return (playing_ && !paused_) || !oneShots_.empty();
}

void AudioSource::SetTime(float seconds) {
    const float length = clip ? clip->length : 0.0f;
    time_ = std::clamp(seconds, 0.0f, std::max(0.0f, length));
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnFrame() {
    if (AudioListener::pause && !ignoreListenerPause) return;
    const float advance = Time::UnscaledDeltaTime() * std::abs(pitch);
    if (playing_ && !paused_) {
        const float length = clip ? clip->length : 0.0f;
        time_ += advance;
        if (loop) {
            if (length > 0.0f) time_ = std::fmod(time_, length);
        } else if (time_ >= length) {
            playing_ = false;
            time_ = 0.0f;
        }
    }
    for (OneShot& shot : oneShots_) shot.time += advance;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->length; });
}

}  // namespace engine
