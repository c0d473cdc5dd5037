#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;
using engine::SceneObject;

class Particles : public testing_support::EngineTest {};

TEST_F(Particles, PlayStopAndEmitCounts) {
    SceneObject* exhaust = SceneObject::Create("exhaust");
    auto* smoke = exhaust->AddComponent<ParticleSystem>();
    EXPECT_TRUE(smoke->isPlaying());  // plays on awake

    smoke->main.maxParticles = 10;
    smoke->Emit(4);
    smoke->Emit(0);
    smoke->Emit(-3);
    EXPECT_EQ(smoke->particleCount(), 4);
    smoke->Emit(20);
    EXPECT_EQ(smoke->particleCount(), 10);  // capped

    // Stopping keeps what was emitted unless told to clear.
    smoke->Stop();
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_EQ(smoke->particleCount(), 10);
    smoke->Play();
    smoke->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(smoke->particleCount(), 0);

    // Deactivation stops and clears; activation plays again on awake.
    smoke->Play();
    smoke->Emit(3);
    exhaust->SetActive(false);
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_EQ(smoke->particleCount(), 0);
    exhaust->SetActive(true);
    EXPECT_TRUE(smoke->isPlaying());
}

TEST_F(Particles, PlayAndStopReachChildSystemsUnlessToldNot) {
    // Built as content builds a template: settings first, woken together.
    rt().BeginBatch();
    SceneObject* exhaust = SceneObject::Create("exhaust");
    auto* smoke = exhaust->AddComponent<ParticleSystem>();
    smoke->main.playOnAwake = false;
    SceneObject* flameObject = SceneObject::Create("flame");
    flameObject->transform().SetParent(&exhaust->transform(), false);
    auto* flame = flameObject->AddComponent<ParticleSystem>();
    flame->main.playOnAwake = false;
    rt().EndBatch();
    EXPECT_FALSE(smoke->isPlaying());

    smoke->Play(false);
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_FALSE(flame->isPlaying());

    smoke->Play();
    EXPECT_TRUE(flame->isPlaying());
    flame->Emit(5);
    smoke->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(flame->isPlaying());
    EXPECT_EQ(flame->particleCount(), 5);
    smoke->Clear();
    EXPECT_EQ(flame->particleCount(), 0);
}

TEST_F(Particles, OneShotStopsAfterDurationAndLifetimeLoopKeepsPlaying) {
    SceneObject* object = SceneObject::Create("sparks");
    auto* spark = object->AddComponent<ParticleSystem>();
    auto* loop = object->AddComponent<ParticleSystem>();
    spark->main.loop = false;
    spark->main.duration = 0.2f;
    spark->main.startLifetime = 0.3f;
    spark->Stop();
    spark->Play(false);
    loop->Play(false);

    RunFor(0.45f);
    EXPECT_TRUE(spark->isPlaying());
    RunFor(0.1f);
    EXPECT_FALSE(spark->isPlaying());
    EXPECT_TRUE(loop->isPlaying());

    // Played again, it counts its time afresh.
    spark->Play(false);
    EXPECT_FLOAT_EQ(spark->time(), 0.0f);
    Tick();
    EXPECT_TRUE(spark->isPlaying());

    spark->emission.rateOverTime = 20.0f;
    spark->emission.rateOverTimeMultiplier = 2.5f;
    EXPECT_FLOAT_EQ(spark->emission.EffectiveRateOverTime(), 50.0f);
}

}  // namespace
