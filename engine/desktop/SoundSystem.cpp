#include "engine/desktop/SoundSystem.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine::desktop {

namespace {

// OpenAL's axes are right-handed; ours are left-handed with z forward.
Vector3 ToAl(const Vector3& v) {
    return Vector3(v.x, v.y, -v.z);
}

// Faster than anything in the game drives: the object was moved, not driven, so no Doppler.
constexpr float kTeleportSpeed = 150.0f;

Vector3 VelocityOf(const Vector3& from, const Vector3& to, float dt) {
    const Vector3 v = (to - from) / dt;
    return glm::dot(v, v) > kTeleportSpeed * kTeleportSpeed ? Vector3(0.0f) : v;
}

// A seek only when the device drifted this far from the engine's playback position, so normal
// playback never stutters.
constexpr float kDriftSeconds = 0.2f;

float LoopDistance(float a, float b, float length, bool loop) {
    const float d = std::fabs(a - b);
    return loop && length > 0.0f ? std::min(d, length - d) : d;
}

ALint State(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// The extension's filters are shelves: a low pass sets the gain above 5 kHz, a high pass the
// gain below 250 Hz. A cutoff becomes the gain a first-order filter at that cutoff has there.
constexpr float kHighReference = 5000.0f;
constexpr float kLowReference = 250.0f;

float LowPassGain(float cutoff) {
    if (!(cutoff > 0.0f)) return 0.0f;
    const float r = kHighReference / cutoff;
    return std::clamp(1.0f / std::sqrt(1.0f + r * r), 0.0f, 1.0f);
}

float HighPassGain(float cutoff) {
    if (!(cutoff > 0.0f)) return 1.0f;
    const float r = cutoff / kLowReference;
    return std::clamp(1.0f / std::sqrt(1.0f + r * r), 0.0f, 1.0f);
}

}  // namespace

std::unique_ptr<SoundSystem> SoundSystem::Open(const SoundOptions& options) {
    ALCdevice* device = nullptr;
    std::vector<ALCint> attributes;
    if (options.loopback) {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        if (!open) {
            Log::Warning("Sound: this OpenAL has no loopback device");
            return nullptr;
        }
        device = open(nullptr);
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      options.frequency,
                      0};
    } else {
        device = alcOpenDevice(nullptr);
        attributes = {0};
    }
    if (!device) {
        Log::Warning("Sound: no audio device could be opened; playing silent");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("Sound: the audio device refused a context; playing silent");
        return nullptr;
    }
    return std::unique_ptr<SoundSystem>(new SoundSystem(device, context, options));
}

SoundSystem::SoundSystem(ALCdevice* device, ALCcontext* context, const SoundOptions& options)
    : device_(device), context_(context), loopback_(options.loopback) {
    if (options.filters && alcIsExtensionPresent(device, "ALC_EXT_EFX") == ALC_TRUE) {
        efx_.genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        efx_.deleteFilters =
            reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        efx_.filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        efx_.filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        if (!efx_.genFilters || !efx_.deleteFilters || !efx_.filteri || !efx_.filterf) efx_ = Efx{};
    }
    perSourceDistanceModel_ = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
    if (perSourceDistanceModel_) alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

SoundSystem::~SoundSystem() {
    for (auto& [key, voice] : voices_) Free(voice);
    for (auto& [key, buffer] : buffers_)
        if (buffer.buffer) alDeleteBuffers(1, &buffer.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

int SoundSystem::FilterCount() const {
    int count = 0;
    for (const auto& [key, voice] : voices_) count += voice.filter != 0;
    return count;
}

void SoundSystem::Free(Voice& voice) const {
    if (voice.filter && efx_.deleteFilters) efx_.deleteFilters(1, &voice.filter);
    voice.filter = 0;
    if (voice.source) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
        voice.source = 0;
    }
    for (OneShotVoice& shot : voice.oneShots) {
        if (!shot.source) continue;
        alSourceStop(shot.source);
        alDeleteSources(1, &shot.source);
    }
    voice.oneShots.clear();
}

ALuint SoundSystem::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return 0;
    auto [it, added] = buffers_.try_emplace(clip.get());
    Buffer& entry = it->second;
    const bool stale = !added && (entry.clip.owner_before(clip) || clip.owner_before(entry.clip));
    if (!added && !stale) return entry.buffer;
    if (entry.buffer) alDeleteBuffers(1, &entry.buffer);
    entry = Buffer{clip, 0};
    const std::shared_ptr<const AudioClipSamples> samples =
        clip->samples ? clip->samples() : nullptr;
    if (!samples || samples->samples.empty() || samples->frequency <= 0) return 0;
    std::vector<ALshort> pcm(samples->samples.size());
    std::transform(samples->samples.begin(), samples->samples.end(), pcm.begin(), [](float s) {
        return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    alGenBuffers(1, &entry.buffer);
    alBufferData(entry.buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), samples->frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &entry.buffer);
        entry.buffer = 0;
    }
    return entry.buffer;
}

void SoundSystem::Update(float frameSeconds) {
    alcMakeContextCurrent(context_);
    const float dt = std::max(frameSeconds, 1e-4f);

    // The ear: the scene's listener, else the camera.
    index_.Refresh();
    const Transform* ear = nullptr;
    const AudioListener* listener =
        index_.audioListeners.empty() ? nullptr : index_.audioListeners.front();
    if (listener && listener->enabled())
        ear = &listener->transform();
    else if (const Camera* camera = Camera::Main())
        ear = &camera->transform();
    const Vector3 earPosition = ear ? ear->Position() : Vector3(0.0f);
    const Vector3 earVelocity =
        listenerPlaced_ ? VelocityOf(listenerLast_, earPosition, dt) : Vector3(0.0f);
    listenerLast_ = earPosition;
    listenerPlaced_ = true;
    const Vector3 at = ToAl(ear ? ear->Forward() : Vector3(0, 0, 1));
    const Vector3 up = ToAl(ear ? ear->Up() : Vector3(0, 1, 0));
    const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    const Vector3 p = ToAl(earPosition);
    const Vector3 v = ToAl(earVelocity);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListener3f(AL_VELOCITY, v.x, v.y, v.z);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(AudioListener::volume, 0.0f));

    for (auto& [key, voice] : voices_) voice.seen = false;
    for (AudioSource* source : index_.audioSources) {
        auto [it, added] = voices_.try_emplace(source);
        Voice& voice = it->second;
        // A new source where a destroyed one lived.
        if (!added && voice.owner.Get() != source) {
            Free(voice);
            voice = Voice{};
        }
        voice.owner = Ref<AudioSource>(source);
        voice.seen = true;
        UpdateVoice(*source, voice, dt);
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.seen) {
            Free(it->second);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void SoundSystem::Place(ALuint al, const AudioSource& s, const Vector3& position,
                        const Vector3& velocity, float gain, float pitch, bool paused,
                        ALint filter) const {
    // The source takes the filter's settings when it is set, so it is set every frame.
    if (efx_.genFilters) alSourcei(al, AL_DIRECT_FILTER, filter);
    alSourcef(al, AL_GAIN, gain);
    alSourcef(al, AL_PITCH, pitch);
    if (s.spatialBlend > 0.0f) {
        const Vector3 p = ToAl(position);
        const Vector3 v = ToAl(velocity * std::max(s.dopplerLevel, 0.0f));
        alSourcei(al, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(al, AL_POSITION, p.x, p.y, p.z);
        alSource3f(al, AL_VELOCITY, v.x, v.y, v.z);
        alSourcef(al, AL_REFERENCE_DISTANCE, std::max(s.minDistance, 0.01f));
        alSourcef(al, AL_MAX_DISTANCE, std::max(s.maxDistance, s.minDistance));
        alSourcef(al, AL_ROLLOFF_FACTOR, std::clamp(s.spatialBlend, 0.0f, 1.0f));
        if (perSourceDistanceModel_)
            alSourcei(al, AL_DISTANCE_MODEL,
                      s.rolloffMode == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                                : AL_INVERSE_DISTANCE_CLAMPED);
    } else {
        alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(al, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSource3f(al, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        alSourcef(al, AL_ROLLOFF_FACTOR, 0.0f);
    }
    if (paused && State(al) == AL_PLAYING) alSourcePause(al);
    if (!paused && State(al) == AL_PAUSED) alSourcePlay(al);
}

ALint SoundSystem::UpdateFilter(const AudioSource& s, Voice& voice) {
    const AudioLowPassFilter* low = nullptr;
    const AudioHighPassFilter* high = nullptr;
    for (const auto* f : s.object().GetComponents<AudioLowPassFilter>())
        if (f->enabled() && !low) low = f;
    for (const auto* f : s.object().GetComponents<AudioHighPassFilter>())
        if (f->enabled() && !high) high = f;
    if (!low && !high) {
        if (voice.filter) efx_.deleteFilters(1, &voice.filter);
        voice.filter = 0;
        return AL_FILTER_NULL;
    }
    if (!efx_.genFilters) {
        if (!warnedNoFilters_)
            Log::Warning(
                "Sound: this OpenAL has no effects extension (EFX); low- and high-pass filters "
                "play unfiltered");
        warnedNoFilters_ = true;
        return AL_FILTER_NULL;
    }
    if (!voice.filter) efx_.genFilters(1, &voice.filter);
    if (low && high) {
        efx_.filteri(voice.filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
        efx_.filterf(voice.filter, AL_BANDPASS_GAIN, 1.0f);
        efx_.filterf(voice.filter, AL_BANDPASS_GAINHF, LowPassGain(low->cutoffFrequency));
        efx_.filterf(voice.filter, AL_BANDPASS_GAINLF, HighPassGain(high->cutoffFrequency));
    } else if (low) {
        efx_.filteri(voice.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        efx_.filterf(voice.filter, AL_LOWPASS_GAIN, 1.0f);
        efx_.filterf(voice.filter, AL_LOWPASS_GAINHF, LowPassGain(low->cutoffFrequency));
    } else {
        efx_.filteri(voice.filter, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
        efx_.filterf(voice.filter, AL_HIGHPASS_GAIN, 1.0f);
        efx_.filterf(voice.filter, AL_HIGHPASS_GAINLF, HighPassGain(high->cutoffFrequency));
    }
    return static_cast<ALint>(voice.filter);
}

void SoundSystem::UpdateVoice(AudioSource& s, Voice& voice, float dt) {
    const Vector3 position = s.transform().Position();
    const Vector3 velocity =
        voice.placed ? VelocityOf(voice.lastPosition, position, dt) : Vector3(0.0f);
    voice.lastPosition = position;
    voice.placed = true;

    float gain = s.mute ? 0.0f : std::max(s.volume, 0.0f);
    if (s.outputAudioMixerGroup) gain *= std::max(s.outputAudioMixerGroup->volume, 0.0f);
    // The listener's volume scales every source but those told to ignore it.
    if (s.ignoreListenerVolume && AudioListener::volume > 0.0f) gain /= AudioListener::volume;
    const float pitch = std::clamp(std::fabs(s.pitch), 0.01f, 8.0f);
    const bool paused = AudioListener::pause && !s.ignoreListenerPause;
    const ALint filter = UpdateFilter(s, voice);

    // The source's own clip.
    if (s.ClipPlaying() && s.clip) {
        const ALuint buffer = BufferFor(s.clip);
        if (buffer) {
            if (!voice.source) alGenSources(1, &voice.source);
            if (voice.clip != s.clip.get()) {
                alSourceStop(voice.source);
                alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
                voice.clip = s.clip.get();
            }
            alSourcei(voice.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
            Place(voice.source, s, position, velocity, gain, pitch, paused, filter);
            const ALint state = State(voice.source);
            if (state != AL_PLAYING && state != AL_PAUSED) {
                alSourcef(voice.source, AL_SEC_OFFSET, s.time());
                if (!paused) alSourcePlay(voice.source);
            } else {
                ALfloat offset = 0.0f;
                alGetSourcef(voice.source, AL_SEC_OFFSET, &offset);
                if (LoopDistance(offset, s.time(), s.clip->length, s.loop) > kDriftSeconds)
                    alSourcef(voice.source, AL_SEC_OFFSET, s.time());
            }
        }
    } else if (voice.source && State(voice.source) != AL_STOPPED) {
        alSourceStop(voice.source);
    }

    // One-shots are appended and leave when done, so the ones still sounding are a prefix
    // of the engine's list in the same order, each further along than last frame.
    const auto& shots = s.OneShots();
    std::vector<OneShotVoice> kept;
    std::size_t next = 0;
    for (OneShotVoice& old : voice.oneShots) {
        if (next < shots.size() && shots[next].clip.get() == old.clip &&
            shots[next].time >= old.time) {
            old.time = shots[next].time;
            kept.push_back(old);
            ++next;
        } else if (old.source) {
            alSourceStop(old.source);
            alDeleteSources(1, &old.source);
        }
    }
    for (; next < shots.size(); ++next) {
        OneShotVoice shot{shots[next].clip.get(), shots[next].time, 0};
        const ALuint buffer = BufferFor(shots[next].clip);
        if (buffer) {
            alGenSources(1, &shot.source);
            alSourcei(shot.source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(shot.source, AL_LOOPING, AL_FALSE);
            Place(shot.source, s, position, velocity, gain * shots[next].volumeScale, pitch, paused,
                  filter);
            if (!paused) alSourcePlay(shot.source);
        }
        kept.push_back(shot);
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i].source)
            Place(kept[i].source, s, position, velocity, gain * shots[i].volumeScale, pitch, paused,
                  filter);
    voice.oneShots = std::move(kept);
}

std::vector<float> SoundSystem::Render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (!loopback_ || frames <= 0) return out;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (render) render(device_, out.data(), frames);
    return out;
}

}  // namespace engine::desktop
