#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (!s.playing_) s.time_ = 0.0f;
        s.playing_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particleCount_ = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.particleCount_ = 0; });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const int room = std::max(main.maxParticles - particleCount_, 0);
    particleCount_ += std::min(count, room);
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    particleCount_ = 0;
}

void ParticleSystem::OnFrame() {
    if (!playing_) return;
    time_ += Time::DeltaTime();
    if (!main.loop && time_ >= main.duration + main.startLifetime) playing_ = false;
}

}  // namespace engine
