#include "vehicle-framework/core/VELK_AudioSource.h"

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

engine::AudioSource* VELK_AudioSource::NewAudioSource(
    const std::shared_ptr<engine::AudioMixerGroup>& audioMixer, engine::SceneObject* go,
    const std::string& audioName, float minDistance, float maxDistance, float volume,
    const std::shared_ptr<engine::AudioClip>& audioClip, bool loop, bool playNow,
    bool destroyAfterFinished) {
    if (!go) return nullptr;
    engine::SceneObject* sound = engine::SceneObject::Create(audioName);
    engine::Transform& parent = go->transform();

    if (engine::Transform* group = parent.Find("All Audio Sources")) {
        sound->transform().SetParent(group, true);
    } else {
        engine::SceneObject* created = engine::SceneObject::Create("All Audio Sources");
        created->transform().SetParent(&parent, false);
        created->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f),
                                                         engine::IdentityRotation());
        sound->transform().SetParent(&created->transform(), false);
        sound->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f),
                                                       engine::IdentityRotation());
    }
    sound->transform().SetPositionAndRotation(parent.Position(), parent.Rotation());

    engine::AudioSource* source = sound->AddComponent<engine::AudioSource>();
    if (audioMixer) source->outputAudioMixerGroup = audioMixer;
    source->minDistance = minDistance;
    source->maxDistance = maxDistance;
    source->volume = volume;
    source->clip = audioClip;
    source->loop = loop;
    source->dopplerLevel = 0.5f;
    source->ignoreListenerPause = false;
    source->ignoreListenerVolume = false;
    source->rolloffMode = engine::AudioRolloffMode::Logarithmic;
    source->spatialBlend = (minDistance == 0.0f && maxDistance == 0.0f) ? 0.0f : 1.0f;

    if (playNow) {
        source->playOnAwake = true;
        source->Play();
    } else {
        source->playOnAwake = false;
    }

    if (destroyAfterFinished) engine::Destroy(sound, audioClip ? audioClip->length : 0.0f);
    return source;
}

engine::AudioSource* VELK_AudioSource::NewAudioSource(
    engine::SceneObject* go, const std::string& audioName, float minDistance, float maxDistance,
    float volume, const std::shared_ptr<engine::AudioClip>& audioClip, bool loop, bool playNow,
    bool destroyAfterFinished) {
    return NewAudioSource(nullptr, go, audioName, minDistance, maxDistance, volume, audioClip, loop,
                          playNow, destroyAfterFinished);
}

void VELK_AudioSource::NewHighPassFilter(engine::AudioSource* source, float freq, int level) {
    if (!source) return;
    auto* filter = source->object().AddComponent<engine::AudioHighPassFilter>();
    filter->cutoffFrequency = freq;
    filter->highpassResonanceQ = static_cast<float>(level);
}

void VELK_AudioSource::NewLowPassFilter(engine::AudioSource* source, float freq) {
    if (!source) return;
    source->object().AddComponent<engine::AudioLowPassFilter>()->cutoffFrequency = freq;
}
