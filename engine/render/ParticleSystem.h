#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A particle emitter's state. Nothing is simulated: particles come only from Emit and stay
// counted until the system is cleared (Clear, a clearing Stop, or deactivation). Play and Stop
// reach the particle systems below this one too unless told otherwise. A system that does not
// loop stops playing by itself once its duration and the last particles' lifetime have passed
// (scaled time), so a pool of one-shot effects can tell a free one by isPlaying.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::White();
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        float rateOverDistance = 0.0f;
        // Scales rateOverTime; effects set it per use (a harder hit, more sparks).
        float rateOverTimeMultiplier = 1.0f;

        float EffectiveRateOverTime() const { return rateOverTime * rateOverTimeMultiplier; }
    };

    MainModule main;
    EmissionModule emission;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Adds up to count particles, never beyond main.maxParticles.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    int particleCount() const { return particleCount_; }
    // Seconds played since the last Play that started it.
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& action);

    bool playing_ = false;
    int particleCount_ = 0;
    float time_ = 0.0f;
};

}  // namespace engine
