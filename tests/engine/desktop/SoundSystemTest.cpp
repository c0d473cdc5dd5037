#include "engine/desktop/SoundSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/GeneratedSounds.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::desktop::SoundSystem;

// OpenAL's loopback device mixes into memory, so these run without a sound card or a display.
class DesktopSound : public testing_support::EngineTest {
protected:
    static constexpr int kRate = 44100;

    void SetUp() override {
        EngineTest::SetUp();
        engine::desktop::SoundOptions options;
        options.loopback = true;
        options.frequency = kRate;
        sound = SoundSystem::Open(options);
        if (!sound) GTEST_SKIP() << "this OpenAL has no loopback device";
        engine::SceneObject::Create("Ear")->AddComponent<engine::AudioListener>();
    }
    void TearDown() override {
        sound.reset();
        EngineTest::TearDown();
    }

    engine::AudioSource* Source(content::SoundKind kind, engine::Vector3 at = {}) {
        engine::SceneObject* o = engine::SceneObject::Create("Engine Sound");
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->clip = content::GeneratedClip("Engine", kind);
        s->Play();
        return s;
    }

    // A frame of the engine, the device brought in line, then `seconds` of the mix (left channel).
    std::vector<float> Listen(float seconds = 0.5f) {
        Tick();
        sound->Update(kFrame);
        const std::vector<float> stereo = sound->Render(static_cast<int>(seconds * kRate));
        std::vector<float> left;
        for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
        return left;
    }

    static float Rms(const std::vector<float>& s) {
        double sum = 0.0;
        for (float v : s) sum += static_cast<double>(v) * v;
        return s.empty() ? 0.0f
                         : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    }

    // How often the wave crosses its mean: every partial scales with the pitch, so this does.
    static int Crossings(const std::vector<float>& s) {
        double mean = 0.0;
        for (float v : s) mean += v;
        mean /= static_cast<double>(s.size());
        int count = 0;
        for (std::size_t i = 1; i < s.size(); ++i) count += (s[i - 1] < mean) != (s[i] < mean);
        return count;
    }

    std::unique_ptr<SoundSystem> sound;
};

TEST_F(DesktopSound, AnEngineLayerIsHeardAndItsPitchRisesWithTheSourcesPitch) {
    engine::AudioSource* s = Source(content::SoundKind::EngineMedium);
    const std::vector<float> normal = Listen();
    EXPECT_GT(Rms(normal), 0.05f);
    s->pitch = 1.5f;
    Listen(0.1f);  // let the new pitch take over
    const std::vector<float> raised = Listen();
    const double ratio = static_cast<double>(Crossings(raised)) / Crossings(normal);
    EXPECT_NEAR(ratio, 1.5, 0.15);
}

TEST_F(DesktopSound, VolumeMuteMixerGroupAndListenerPauseSilence) {
    struct Case {
        const char* what;
        void (*apply)(engine::AudioSource&);
        bool heard;
    };
    const Case cases[] = {
        {"as authored", [](engine::AudioSource&) {}, true},
        {"volume 0", [](engine::AudioSource& s) { s.volume = 0.0f; }, false},
        {"muted", [](engine::AudioSource& s) { s.mute = true; }, false},
        {"mixer group faded out",
         [](engine::AudioSource& s) {
             s.outputAudioMixerGroup = std::make_shared<engine::AudioMixerGroup>("Vehicles");
             s.outputAudioMixerGroup->volume = 0.0f;
         },
         false},
        {"listener paused", [](engine::AudioSource&) { engine::AudioListener::pause = true; },
         false},
        {"paused listener ignored",
         [](engine::AudioSource& s) {
             engine::AudioListener::pause = true;
             s.ignoreListenerPause = true;
         },
         true},
        {"stopped", [](engine::AudioSource& s) { s.Stop(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AudioListener::pause = false;
        engine::AudioSource* s = Source(content::SoundKind::EngineLow);
        c.apply(*s);
        Listen(0.05f);
        const float level = Rms(Listen(0.2f));
        if (c.heard) {
            EXPECT_GT(level, 0.05f);
        } else {
            EXPECT_LT(level, 1e-3f);
        }
        engine::Destroy(&s->object());
        Tick();
    }
    engine::AudioListener::pause = false;
}

TEST_F(DesktopSound, APositionalSourceFadesWithDistanceAndOneShotsPlayOnce) {
    engine::AudioSource* near = Source(content::SoundKind::Horn, {0.0f, 0.0f, 2.0f});
    near->spatialBlend = 1.0f;
    near->minDistance = 1.0f;
    near->maxDistance = 500.0f;
    const float nearLevel = Rms(Listen());
    near->transform().SetPosition({0.0f, 0.0f, 40.0f});
    Listen(0.05f);
    const float farLevel = Rms(Listen());
    EXPECT_LT(farLevel, nearLevel * 0.2f);

    // Moved in one frame: a jump, not a source rushing past at supersonic speed.
    near->Stop();
    near->transform().SetPosition({0.0f, 0.0f, 1.0f});
    near->PlayOneShot(content::GeneratedClip("Crash", content::SoundKind::Crash));
    EXPECT_GT(Rms(Listen(0.2f)), 0.05f);
    Tick(90);  // the crash is over
    EXPECT_LT(Rms(Listen(0.2f)), 1e-3f);
}

TEST(GeneratedSounds, EveryKindHasItsLengthAndLoopsWithoutASeam) {
    for (int k = 0; k <= static_cast<int>(content::SoundKind::Bump); ++k) {
        const auto kind = static_cast<content::SoundKind>(k);
        SCOPED_TRACE(k);
        const auto samples = content::GeneratedSamples(kind);
        ASSERT_NE(samples, nullptr);
        const auto& s = samples->samples;
        EXPECT_NEAR(static_cast<float>(s.size()) / samples->frequency, content::SoundLength(kind),
                    1e-3f);
        float peak = 0.0f;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_EQ(content::GeneratedSamples(kind), samples) << "made once";
    }
    // Looping kinds: the step from the last sample to the first is no bigger than a step inside.
    for (auto kind : {content::SoundKind::EngineIdle, content::SoundKind::EngineHigh,
                      content::SoundKind::Skid, content::SoundKind::Wind}) {
        const auto& s = content::GeneratedSamples(kind)->samples;
        float largest = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i)
            largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largest * 1.01f);
    }
}

}  // namespace
