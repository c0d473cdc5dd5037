// The player car heard through OpenAL's loopback device: no sound card or display needed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/Maps.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/desktop/SoundSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "game-scripts/run/GameManager.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/audio/VELK_Audio.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using engine::desktop::SoundSystem;

class RunSound : public testing_support::VehicleFixture {
protected:
    static constexpr int kRate = 44100;

    void SetUp() override {
        VehicleFixture::SetUp();
        engine::desktop::SoundOptions options;
        options.loopback = true;
        options.frequency = kRate;
        sound = SoundSystem::Open(options);
        if (!sound) GTEST_SKIP() << "this OpenAL has no loopback device";
        content::RegisterScenes(rt());
        engine::Input::AddSource(keys);
    }
    void TearDown() override {
        sound.reset();
        VehicleFixture::TearDown();
    }

    // One frame of the game, the sound brought in line, and that frame's share of the mix.
    void Frame(std::vector<float>& heard) {
        Tick();
        sound->Update(kFrame);
        const std::vector<float> mix = sound->Render(static_cast<int>(kRate * kFrame));
        heard.insert(heard.end(), mix.begin(), mix.end());
    }

    static float Rms(const std::vector<float>& s) {
        double sum = 0.0;
        for (float v : s) sum += static_cast<double>(v) * v;
        return s.empty() ? 0.0f
                         : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    }

    std::unique_ptr<SoundSystem> sound;
    std::shared_ptr<engine::ScriptedInput> keys = std::make_shared<engine::ScriptedInput>();
};

TEST_F(RunSound, ARunIsHeardAndTheEngineLayersRiseInPitchWithTheRpm) {
    rt().LoadScene(content::kHighwayDayScene);
    Tick(30);
    const GameManager* run = GameManager::Existing();
    ASSERT_TRUE(run && run->carRigidbody);
    auto* car = run->carRigidbody->GetComponent<VELK_CarController>();
    auto* audio = run->carRigidbody->GetComponentInChildren<VELK_Audio>();
    ASSERT_TRUE(car && audio);

    struct Sample {
        float rpm;
        std::vector<float> pitches;
    };
    auto sample = [&] {
        Sample s{car->engineRPM, {}};
        for (const auto& layer : audio->engineSounds)
            if (layer && layer->audioSourceOn) s.pitches.push_back(layer->audioSourceOn->pitch);
        return s;
    };

    std::vector<float> idle;
    for (int i = 0; i < 30; ++i) Frame(idle);
    const Sample low = sample();
    keys->Press(engine::KeyCode::W);
    std::vector<float> driving;
    Sample high = low;
    for (int i = 0; i < 120; ++i) {
        Frame(driving);
        if (car->engineRPM > high.rpm) high = sample();
    }

    EXPECT_GT(Rms(idle), 0.005f) << "the idling engine is heard";
    EXPECT_GT(Rms(driving), 0.005f) << "and the run on the throttle";
    ASSERT_GT(high.rpm, low.rpm + 1000.0f);
    ASSERT_FALSE(low.pitches.empty()) << "the car has engine layers";
    ASSERT_EQ(high.pitches.size(), low.pitches.size());
    for (std::size_t i = 0; i < low.pitches.size(); ++i)
        EXPECT_GT(high.pitches[i], low.pitches[i] * 1.1f) << "layer " << i;
}

}  // namespace
