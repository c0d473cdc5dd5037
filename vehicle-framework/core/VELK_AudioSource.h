#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

// Makes the framework's positional sounds one way: each sound is its own small object, grouped
// under a child "All Audio Sources" of the object handed in and placed at that object's pose.
class VELK_AudioSource {
public:
    // Both distances 0 give a flat sound; any other pair a fully positional one. None when no
    // object is given.
    static engine::AudioSource* NewAudioSource(
        const std::shared_ptr<engine::AudioMixerGroup>& audioMixer, engine::SceneObject* go,
        const std::string& audioName, float minDistance, float maxDistance, float volume,
        const std::shared_ptr<engine::AudioClip>& audioClip, bool loop, bool playNow,
        bool destroyAfterFinished);
    static engine::AudioSource* NewAudioSource(engine::SceneObject* go,
                                               const std::string& audioName, float minDistance,
                                               float maxDistance, float volume,
                                               const std::shared_ptr<engine::AudioClip>& audioClip,
                                               bool loop, bool playNow, bool destroyAfterFinished);

    static void NewHighPassFilter(engine::AudioSource* source, float freq, int level);
    static void NewLowPassFilter(engine::AudioSource* source, float freq);
};
