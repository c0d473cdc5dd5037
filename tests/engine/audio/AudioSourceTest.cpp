#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::SceneObject;

class AudioSourceTest : public testing_support::EngineTest {
protected:
    AudioSource* MakeSource(float clipLength, bool playOnAwake = false) {
        SceneObject* o = SceneObject::Create("speaker");
        AudioSource* s = o->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->clip = std::make_shared<AudioClip>("clip", clipLength);
        return s;
    }
    // Frames of 0.1 s keep the arithmetic readable.
    void Frames(int n) { Tick(n, 0.1f); }
};

TEST_F(AudioSourceTest, OneShotPlaybackEndsAfterTheClipInRealTimeScaledByPitch) {
    struct Case {
        float pitch;
        float timeScale;
        int framesStillPlaying;  // of 0.1 s
    };
    for (const Case c : {Case{1.0f, 1.0f, 9}, Case{2.0f, 1.0f, 4}, Case{1.0f, 0.0f, 9}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " time scale " << c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        AudioSource* s = MakeSource(1.0f);
        s->pitch = c.pitch;
        s->Play();
        Frames(c.framesStillPlaying);
        EXPECT_TRUE(s->isPlaying());
        Frames(2);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndKeepsPlaying) {
    AudioSource* s = MakeSource(1.0f);
    s->loop = true;
    s->Play();
    Frames(25);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivationAndDeactivationStops) {
    AudioSource* s = MakeSource(5.0f, true);
    // The clip arrived after the enable hook ran, so nothing plays yet.
    EXPECT_FALSE(s->isPlaying());
    s->object().SetActive(false);
    s->object().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Frames(3);
    s->object().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "an inactive source does not play";
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnpaused) {
    AudioSource* s = MakeSource(5.0f);
    s->Play();
    Frames(3);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Frames(5);
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
    s->UnPause();
    Frames(2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    AudioSource* held = MakeSource(5.0f);
    AudioSource* free = MakeSource(5.0f);
    free->ignoreListenerPause = true;
    held->Play();
    free->Play();
    engine::AudioListener::pause = true;
    Frames(4);
    EXPECT_FLOAT_EQ(held->time(), 0.0f);
    EXPECT_NEAR(free->time(), 0.4f, 1e-4f);
    EXPECT_TRUE(held->isPlaying());
}

TEST_F(AudioSourceTest, OneShotPlaysOverALoopAndLeavesTheClipAlone) {
    AudioSource* s = MakeSource(2.0f);
    s->loop = true;
    auto bang = std::make_shared<AudioClip>("bang", 0.25f);
    s->PlayOneShot(bang, 0.5f);
    EXPECT_TRUE(s->isPlaying()) << "a one-shot sounds while the loop itself is stopped";
    ASSERT_EQ(s->OneShots().size(), 1u);
    EXPECT_FLOAT_EQ(s->OneShots()[0].volumeScale, 0.5f);
    EXPECT_EQ(s->clip->name, "clip");
    Frames(3);
    EXPECT_TRUE(s->OneShots().empty());
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutAClipPlaysNothing) {
    AudioSource* s = MakeSource(1.0f);
    s->clip.reset();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, NewRuntimeResetsTheListener) {
    engine::AudioListener::pause = true;
    engine::AudioListener::volume = 0.2f;
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.threadedTasks = false});
    EXPECT_FALSE(engine::AudioListener::pause);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1.0f);
}

}  // namespace
