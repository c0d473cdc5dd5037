/*
 * Checks the factory that creates sounds and filters on a vehicle. Each sound becomes its own
 * child object under one shared group child, "All Audio Sources", which the first sound creates
 * and later ones reuse. The tests call the factory on a plain object, without a controller, and
 * read the settings back from the returned source; the one-shot test also advances time to see
 * sources removed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/core/Runtime.h"
#include "engine/math/Conventions.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_AudioSource.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::SceneObject;
using engine::Vector3;

class SoundFactory : public testing_support::VehicleFixture {
protected:
    // The base SetUp runs first, before any object is created. The pose is off the origin and
    // turned, so a sound left at a default pose would be noticed.
    void SetUp() override {
        VehicleFixture::SetUp();
        car = SceneObject::Create("Car");
        car->transform().SetPositionAndRotation(Vector3(5, 1, -3),
                                                engine::Euler(Vector3(0, 30, 0)));
    }
    // Counts the direct children by name, because Find hands back a single match and would hide a
    // second group.
    int GroupCount() const {
        int n = 0;
        for (auto* child : car->transform().Children())
            if (child->object().Name() == "All Audio Sources") ++n;
        return n;
    }
    SceneObject* car = nullptr;
};

TEST_F(SoundFactory, SoundsShareOneGroupChildAtTheObjectsPose) {
    auto clip = std::make_shared<AudioClip>("engine", 2.0f);
    // The arguments after the name are minimum distance, maximum distance, volume and clip, then
    // loop, play now and destroy when finished.
    AudioSource* first =
        VELK_AudioSource::NewAudioSource(car, "Engine Sound", 2, 5, 1, clip, true, true, false);
    // Moved after the group exists: the second sound must take the car's current pose, not the one
    // the car had when the group was made.
    car->transform().Translate(Vector3(0, 0, 1));  // the second sound goes where the car now is
    AudioSource* second =
        VELK_AudioSource::NewAudioSource(car, "Horn", 0, 0, 0.5f, nullptr, false, false, false);

    EXPECT_EQ(GroupCount(), 1);
    engine::Transform* group = car->transform().Find("All Audio Sources");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(first->transform().Parent(), group);
    EXPECT_EQ(second->transform().Parent(), group);
    EXPECT_EQ(first->object().Name(), "Engine Sound");
    EXPECT_LT(glm::length(second->transform().Position() - car->transform().Position()), 1e-4f);
    EXPECT_LT(engine::QuaternionAngle(second->transform().Rotation(), car->transform().Rotation()),
              0.01f);

    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->playOnAwake);
    EXPECT_TRUE(first->loop);
    EXPECT_EQ(first->clip, clip);
    EXPECT_FLOAT_EQ(first->minDistance, 2.0f);
    EXPECT_FLOAT_EQ(first->maxDistance, 5.0f);
    EXPECT_FLOAT_EQ(first->dopplerLevel, 0.5f);
    EXPECT_EQ(first->rolloffMode, engine::AudioRolloffMode::Logarithmic);
    EXPECT_EQ(first->outputAudioMixerGroup, nullptr);

    EXPECT_FALSE(second->isPlaying());
    EXPECT_FALSE(second->playOnAwake);
    EXPECT_FLOAT_EQ(second->volume, 0.5f);
}

// The blend drops to 0 only when both distances are 0. The pairs 0 / 5 and 1 / 0 each have one
// zero and still give 1, so testing a single distance would be wrong.
TEST_F(SoundFactory, BothDistancesZeroMakeAFlatSound) {
    struct Case {
        float minDistance, maxDistance, spatialBlend;
    };
    for (const Case c : {Case{0, 0, 0}, Case{5, 50, 1}, Case{0, 5, 1}, Case{1, 0, 1}}) {
        AudioSource* s = VELK_AudioSource::NewAudioSource(car, "s", c.minDistance, c.maxDistance, 1,
                                                          nullptr, false, false, false);
        EXPECT_FLOAT_EQ(s->spatialBlend, c.spatialBlend) << c.minDistance << " / " << c.maxDistance;
    }
}

TEST_F(SoundFactory, MixerGroupIsAssignedWhenGiven) {
    auto group = std::make_shared<engine::AudioMixerGroup>("Vehicles");
    // The overload with a leading mixer group; the overload without it leaves
    // outputAudioMixerGroup null, as the first test shows.
    AudioSource* s =
        VELK_AudioSource::NewAudioSource(group, car, "s", 1, 10, 1, nullptr, false, false, false);
    EXPECT_EQ(s->outputAudioMixerGroup, group);
}

TEST_F(SoundFactory, FinishedOneShotsAreDestroyed) {
    auto crash = std::make_shared<AudioClip>("crash", 1.5f);
    // Held through Ref, which tests false once the source is destroyed; a raw pointer would dangle
    // and could not be checked.
    engine::Ref<AudioSource> timed =
        VELK_AudioSource::NewAudioSource(car, "Crash", 1, 10, 1, crash, false, true, true);
    engine::Ref<AudioSource> clipless =
        VELK_AudioSource::NewAudioSource(car, "Nothing", 1, 10, 1, nullptr, false, true, true);
    Tick();
    EXPECT_FALSE(clipless) << "no clip: gone at the end of the frame";
    // The clip lasts 1.5 seconds. One frame plus 1.4 seconds is still short of that, so the source
    // lives; the next 0.2 seconds pass the end and it is gone.
    RunFor(1.4f);
    EXPECT_TRUE(timed);
    RunFor(0.2f);
    EXPECT_FALSE(timed);
}

TEST_F(SoundFactory, FiltersGoOnTheSoundsObject) {
    AudioSource* s =
        VELK_AudioSource::NewAudioSource(car, "s", 1, 10, 1, nullptr, false, false, false);
    // The filters are added to the sound's own object, so they are looked up there and not on the
    // car.
    VELK_AudioSource::NewHighPassFilter(s, 900.0f, 2);
    VELK_AudioSource::NewLowPassFilter(s, 4000.0f);
    auto* high = s->object().GetComponent<engine::AudioHighPassFilter>();
    auto* low = s->object().GetComponent<engine::AudioLowPassFilter>();
    ASSERT_NE(high, nullptr);
    ASSERT_NE(low, nullptr);
    EXPECT_FLOAT_EQ(high->cutoffFrequency, 900.0f);
    EXPECT_FLOAT_EQ(high->highpassResonanceQ, 2.0f);
    EXPECT_FLOAT_EQ(low->cutoffFrequency, 4000.0f);

    // A missing sound makes both filter calls do nothing, and a missing car makes the factory
    // return null.
    VELK_AudioSource::NewHighPassFilter(nullptr, 900.0f, 2);
    VELK_AudioSource::NewLowPassFilter(nullptr, 900.0f);
    EXPECT_EQ(
        VELK_AudioSource::NewAudioSource(nullptr, "s", 1, 10, 1, nullptr, false, false, false),
        nullptr);
}

}  // namespace
