#include "engine/desktop/SoundSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/GeneratedSounds.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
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

namespace {

// A loud sine of one frequency, a second long, looping without a seam at whole cycles.
std::shared_ptr<engine::AudioClip> Tone(float hz) {
    auto clip = std::make_shared<engine::AudioClip>("Tone", 1.0f);
    clip->samples = [hz] {
        auto s = std::make_shared<engine::AudioClipSamples>();
        s->frequency = 44100;
        for (int i = 0; i < 44100; ++i)
            s->samples.push_back(0.5f *
                                 static_cast<float>(std::sin(6.283185307 * hz * i / 44100.0)));
        return s;
    };
    return clip;
}

class DesktopSoundFilters : public testing_support::EngineTest {
protected:
    std::unique_ptr<SoundSystem> Open(bool filters) {
        engine::desktop::SoundOptions options;
        options.loopback = true;
        options.filters = filters;
        return SoundSystem::Open(options);
    }

    // The level of a tone played on a source with the given filters.
    float Level(SoundSystem& sound, float hz, float lowPass, float highPass) {
        engine::SceneObject* o = engine::SceneObject::Create("Tone");
        auto* s = o->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->clip = Tone(hz);
        if (lowPass > 0.0f)
            o->AddComponent<engine::AudioLowPassFilter>()->cutoffFrequency = lowPass;
        if (highPass > 0.0f)
            o->AddComponent<engine::AudioHighPassFilter>()->cutoffFrequency = highPass;
        s->Play();
        Tick();
        sound.Update(kFrame);
        sound.Render(2205);  // the filter settles
        const std::vector<float> stereo = sound.Render(22050);
        double sum = 0.0;
        for (std::size_t i = 0; i < stereo.size(); i += 2) sum += stereo[i] * stereo[i];
        engine::Destroy(o);
        Tick();
        sound.Update(kFrame);
        return static_cast<float>(std::sqrt(sum / (stereo.size() / 2.0)));
    }
};

TEST_F(DesktopSoundFilters, LowAndHighPassFiltersCutTheirSideOfTheSound) {
    auto sound = Open(true);
    if (!sound) GTEST_SKIP() << "this OpenAL has no loopback device";
    if (!sound->FiltersAvailable()) GTEST_SKIP() << "this OpenAL has no effects extension";
    engine::SceneObject::Create("Ear")->AddComponent<engine::AudioListener>();
    struct Case {
        const char* what;
        float hz, lowPass, highPass;
        float lowest, highest;  // of the level against the same tone unfiltered
    };
    const Case cases[] = {
        {"a low pass at 500 Hz dulls a high tone", 8000.0f, 500.0f, 0.0f, 0.0f, 0.3f},
        {"and leaves a low one", 60.0f, 500.0f, 0.0f, 0.8f, 1.05f},
        {"a high pass at 5 kHz thins a low tone", 60.0f, 0.0f, 5000.0f, 0.0f, 0.3f},
        {"and leaves a high one", 8000.0f, 0.0f, 5000.0f, 0.8f, 1.05f},
        {"both at once", 60.0f, 500.0f, 5000.0f, 0.0f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float plain = Level(*sound, c.hz, 0.0f, 0.0f);
        ASSERT_GT(plain, 0.05f);
        const float ratio = Level(*sound, c.hz, c.lowPass, c.highPass) / plain;
        EXPECT_GE(ratio, c.lowest);
        EXPECT_LE(ratio, c.highest);
    }
    EXPECT_EQ(sound->FilterCount(), 0) << "the filters went with their sources";
}

TEST_F(DesktopSoundFilters, WithoutTheExtensionFiltersAreLoggedOnceAndPlayUnfiltered) {
    auto sound = Open(false);
    if (!sound) GTEST_SKIP() << "this OpenAL has no loopback device";
    engine::SceneObject::Create("Ear")->AddComponent<engine::AudioListener>();
    const float plain = Level(*sound, 8000.0f, 0.0f, 0.0f);
    const float filtered = Level(*sound, 8000.0f, 500.0f, 0.0f);
    Level(*sound, 8000.0f, 500.0f, 0.0f);
    EXPECT_NEAR(filtered, plain, plain * 0.05f);
    EXPECT_EQ(log.CountContaining("play unfiltered"), 1);
}

}  // namespace
