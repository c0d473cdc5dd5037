#include "vehicle-framework/audio/VELK_Audio.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/ControllerHold.h"
#include "tests/support/ReferenceCarFixture.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Exhaust.h"
#include "vehicle-framework/vehicle/VELK_Exhausts.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Nos.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::AudioSource;
using engine::SceneObject;
using engine::Vector3;
using testing_support::ControllerHold;

// Sources under the part whose object's name starts with the prefix, in hierarchy order.
std::vector<AudioSource*> SourcesNamed(const VELK_Audio& audio, std::string_view prefix) {
    std::vector<AudioSource*> found;
    for (AudioSource* source : audio.GetComponentsInChildren<AudioSource>(true))
        if (source->name().starts_with(prefix)) found.push_back(source);
    return found;
}

// A vehicle with an engine, a gearbox, nitrous, two exhausts and the sound part with the
// starting set of sounds from the content's settings; the controller's values are held.
class Audio : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        car = MakeVehicle("Car", [this](SceneObject& root) {
            hold = root.AddComponent<ControllerHold>();
            enginePart = Child(root, "Engine")->AddComponent<VELK_Engine>();
            Child(root, "Gearbox")->AddComponent<VELK_Gearbox>();
            SceneObject* addons = Child(root, "Addons");
            addons->AddComponent<VELK_OtherAddons>();
            nos = Child(*addons, "Nos")->AddComponent<VELK_Nos>();
            SceneObject* exhausts = Child(*addons, "Exhausts");
            exhausts->AddComponent<VELK_Exhausts>();
            for (VELK_Exhaust** pipe : {&first, &second}) {
                SceneObject* object = Child(*exhausts, "Pipe");
                object->AddComponent<engine::ParticleSystem>();
                *pipe = object->AddComponent<VELK_Exhaust>();
                (*pipe)->flame = Child(*object, "Flame")->AddComponent<engine::ParticleSystem>();
            }
            audio = Child(root, "Audio")->AddComponent<VELK_Audio>();
            audio->ApplyStartingSet(*VELK_Settings::Instance());
        });
        car->Rigid()->SetUseGravity(false);
        Hold(800.0f, 1.0f);
    }

    void Hold(float rpm, float fuel, float kmh = 0.0f, int gear = 0) {
        hold->Clear();
        hold->Set(&VELK_CarController::engineRPM, rpm);
        hold->Set(&VELK_CarController::maxEngineRPM, 8000.0f);
        hold->Set(&VELK_CarController::fuelInput_V, fuel);
        hold->Set(&VELK_CarController::speed, kmh);
        hold->Set(&VELK_CarController::currentGear, gear);
    }
    VELK_Audio::EngineSound& Layer(int i) {
        return *audio->engineSounds[static_cast<std::size_t>(i)];
    }

    VELK_CarController* car = nullptr;
    ControllerHold* hold = nullptr;
    VELK_Engine* enginePart = nullptr;
    VELK_Nos* nos = nullptr;
    VELK_Exhaust* first = nullptr;
    VELK_Exhaust* second = nullptr;
    VELK_Audio* audio = nullptr;
};

TEST_F(Audio, RegistersAndStartsWithTheDocumentedRecords) {
    EXPECT_EQ(car->Audio(), audio);
    EXPECT_EQ(car->_audio.Get(), audio);
    VELK_Audio bare;
    EXPECT_EQ(bare.engineSounds.size(), 4u);
    for (const auto& slot : bare.engineSounds) EXPECT_FALSE(slot.has_value());
    EXPECT_FALSE(bare.wheelFlatSound.has_value()) << "a flat tyre is silent until authored";
    ASSERT_TRUE(bare.blowSound.has_value());
    EXPECT_EQ(bare.blowSound->localPosition, Vector3(0.0f, 0.0f, -1.5f));
    EXPECT_FLOAT_EQ(bare.blowSound->maxVolume, 0.2f);
    EXPECT_FLOAT_EQ(bare.windSound->maxVolume, 0.1f);
    EXPECT_FLOAT_EQ(bare.gearboxSound->maxDistance, 10.0f);
    EXPECT_FLOAT_EQ(bare.reverseSound->minPitch, 0.8f);

    // The starting set: four layers and every record with the settings' clips.
    ASSERT_EQ(audio->engineSounds.size(), 4u);
    EXPECT_FLOAT_EQ(Layer(1).minRPM, 2000.0f);
    EXPECT_FLOAT_EQ(Layer(1).maxRPM, 6000.0f);
    EXPECT_FLOAT_EQ(Layer(3).maxRPM, 800.0f);
    EXPECT_FLOAT_EQ(Layer(2).maxPitch, 1.65f);
    EXPECT_EQ(Layer(0).audioClipOn, VELK_Settings::Instance()->engineLowClipOn);
    ASSERT_TRUE(audio->wheelFlatSound.has_value());
    EXPECT_NE(audio->wheelFlatSound->audioClips, nullptr);
    EXPECT_EQ(audio->crashSound->audioClips.size(), 3u);
}

TEST_F(Audio, LayersFollowTheRpmAndSplitTheirVolumeByTheFuelInput) {
    struct Case {
        float rpm, fuel, volume;
    };
    // Layer 1 spans 2000..6000 rpm at up to 0.65 and fades over one band width above it.
    const Case cases[] = {
        {1000.0f, 1.0f, 0.0f},    {4000.0f, 1.0f, 0.325f}, {6000.0f, 1.0f, 0.65f},
        {7000.0f, 1.0f, 0.4875f}, {10000.0f, 1.0f, 0.0f},  {12000.0f, 1.0f, 0.0f},
        {4000.0f, 0.25f, 0.325f}, {4000.0f, 0.0f, 0.325f},
    };
    for (const Case& c : cases) {
        Hold(c.rpm, c.fuel);
        Tick();
        const AudioSource* on = Layer(1).audioSourceOn.Get();
        const AudioSource* off = Layer(1).audioSourceOff.Get();
        ASSERT_TRUE(on && off);
        EXPECT_TRUE(on->isPlaying() && off->isPlaying());
        EXPECT_NEAR(on->volume, c.volume * c.fuel, 1e-5f) << c.rpm << " " << c.fuel;
        EXPECT_NEAR(off->volume, c.volume * (1.0f - c.fuel), 1e-5f) << c.rpm << " " << c.fuel;
        EXPECT_FLOAT_EQ(on->pitch, off->pitch);
        EXPECT_NEAR(on->pitch, 0.85f + 0.8f * std::min(c.rpm / 8000.0f, 1.0f), 1e-5f) << c.rpm;
    }

    // The starting set at 7000 rpm: low and idle far above their bands, medium fading, high
    // half way up.
    Hold(7000.0f, 1.0f);
    Tick();
    const float expected[] = {0.0f, 0.65f * 0.75f, 0.75f * 0.5f, 0.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Layer(i).audioSourceOn->volume, expected[i], 1e-5f) << "layer " << i;

    audio->DisableEngineSounds();
    Tick();
    EXPECT_TRUE(audio->engineSounds.empty());
    EXPECT_TRUE(SourcesNamed(*audio, "VELK_Engine_Med").empty());
    audio->SetEnabled(false);
    audio->SetEnabled(true);
    Tick();
    for (const char* layer :
         {"VELK_Engine_Low", "VELK_Engine_Med", "VELK_Engine_High", "VELK_Engine_Idle"})
        EXPECT_TRUE(SourcesNamed(*audio, layer).empty()) << layer << ": gone for good";
}

TEST_F(Audio, TheStartClipPlaysOncePerStartAttempt) {
    Tick();
    AudioSource* start = audio->engineStart->audioSource.Get();
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->isPlaying()) << "made silent while the engine runs";
    EXPECT_EQ(start->transform().LocalPosition(), Vector3(0.0f, 0.0f, 1.5f));

    enginePart->SetRunning(false);
    enginePart->StartEngine();
    Tick();
    EXPECT_TRUE(start->isPlaying());
    RunFor(1.5f);
    EXPECT_TRUE(enginePart->engineRunning);
    EXPECT_FALSE(start->isPlaying()) << "the 1.1 s clip ended and the starter has let go";

    // A starter that keeps turning past the clip's end starts it again.
    enginePart->SetRunning(false);
    enginePart->engineStarting = true;
    RunFor(1.25f);
    EXPECT_TRUE(start->isPlaying());
    EXPECT_LT(start->time(), 0.2f);
}

TEST_F(Audio, TurboWhineAndBlowOffFollowTheEngine) {
    enginePart->turboCharged = true;
    enginePart->maxEngineRPM = 7000.0f;
    enginePart->overrideEngineRPM = true;
    enginePart->engineRPM = 6300.0f;
    enginePart->fuelInput = 1.0f;
    hold->Clear();
    Tick();
    AudioSource* turbo = audio->turboSound->audioSource.Get();
    ASSERT_NE(turbo, nullptr);
    EXPECT_EQ(turbo->volume, 0.0f) << "made silent; its volume comes a frame later";
    AudioSource* blow = audio->blowSound->audioSource.Get();
    ASSERT_NE(blow, nullptr);
    EXPECT_EQ(blow->clip, audio->blowSound->audioClips.front());
    EXPECT_FALSE(blow->isPlaying());
    Tick();
    // Boost rises over the upper half of the revs: 6300 of 7000 is 0.8 of full boost.
    EXPECT_NEAR(turbo->volume, 0.8f, 1e-4f);
    EXPECT_FALSE(blow->isPlaying());

    enginePart->fuelInput = 0.0f;  // a throttle lift with boost up
    Tick();
    EXPECT_TRUE(blow->isPlaying());
    EXPECT_EQ(turbo->volume, 0.0f);
}

TEST_F(Audio, EveryGearChangeSoundsOnce) {
    Tick();
    EXPECT_TRUE(SourcesNamed(*audio, "VELK_Gear_").empty());
    for (int gear : {1, 2, 2, 0}) {
        Hold(2000.0f, 1.0f, 20.0f, gear);
        Tick();
    }
    const std::vector<AudioSource*> shifts = SourcesNamed(*audio, "VELK_Gear_");
    EXPECT_EQ(shifts.size(), 3u) << "1, 2 and back; the repeated 2 is silent";
    EXPECT_EQ(audio->lastGear, 0);
    RunFor(0.5f);
    EXPECT_TRUE(SourcesNamed(*audio, "VELK_Gear_").empty()) << "one-shots remove themselves";
}

TEST_F(Audio, ReversingWindAndNitrousFollowSpeedAndUse) {
    struct Case {
        float kmh, reverseVolume, reversePitch, wind;
    };
    for (const Case& c : {Case{-20.0f, 0.5f, 0.9f, 0.002f}, Case{-60.0f, 1.0f, 1.0f, 0.006f},
                          Case{50.0f, 0.0f, 0.8f, 0.005f}, Case{300.0f, 0.0f, 0.8f, 0.02f}}) {
        Hold(2000.0f, 1.0f, c.kmh);
        Tick(2);
        const AudioSource* reverse = audio->reverseSound->audioSource.Get();
        const AudioSource* wind = audio->windSound->audioSource.Get();
        ASSERT_TRUE(reverse && wind);
        EXPECT_NEAR(reverse->volume, c.reverseVolume, 1e-5f) << c.kmh;
        EXPECT_NEAR(reverse->pitch, c.reversePitch, 1e-5f) << c.kmh;
        EXPECT_NEAR(wind->volume, c.wind, 1e-6f) << c.kmh;
    }

    const AudioSource* sound = audio->nosSound->audioSource.Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->volume, 0.0f);
    hold->Set(&VELK_CarController::throttleInput_V, 1.0f);
    car->nosInput_P = 1.0f;
    Tick(2);
    ASSERT_TRUE(nos->nosInUse);
    EXPECT_EQ(sound->volume, 1.0f);
}

TEST_F(Audio, ThePopsFollowTheFirstExhaustAndStopWithTheEngine) {
    second->flameOnCutOff = true;
    Hold(5200.0f, 0.0f, 60.0f);
    Tick(3);
    ASSERT_TRUE(second->popping);
    AudioSource* pops = audio->exhaustFlameSound->audioSource.Get();
    ASSERT_NE(pops, nullptr);
    EXPECT_FALSE(pops->isPlaying()) << "the second pipe's pops are not heard";

    Hold(5200.0f, 1.0f, 60.0f);
    Tick();
    first->flameOnCutOff = true;
    Hold(5200.0f, 0.0f, 60.0f);
    Tick(2);
    ASSERT_TRUE(first->popping);
    EXPECT_TRUE(pops->isPlaying());
    EXPECT_FLOAT_EQ(pops->volume, 1.0f);

    // The engine dies mid-pop: the pipe stops popping, so the sound stops instead of replaying.
    enginePart->SetRunning(false);
    Tick(2);
    EXPECT_FALSE(pops->isPlaying());
    RunFor(1.0f);
    EXPECT_FALSE(pops->isPlaying());
}

TEST_F(Audio, EachCrashIsAOneShotLouderWithTheImpulse) {
    Tick();
    struct Case {
        float impulse, volume;
    };
    int expectedCount = 0;
    for (const Case& c : {Case{10000.0f, 0.5f}, Case{40000.0f, 1.0f}, Case{0.0f, 0.0f}}) {
        engine::Contact contact;
        contact.impulse = Vector3(0.0f, c.impulse * 0.6f, c.impulse * 0.8f);
        contact.contacts.push_back({Vector3(3.0f, 0.5f, 1.0f), Vector3(0.0f, 1.0f, 0.0f)});
        car->OnContactBegin(contact);
        ++expectedCount;
        const AudioSource* crash = audio->crashSound->audioSource.Get();
        ASSERT_NE(crash, nullptr);
        EXPECT_NEAR(crash->volume, c.volume, 1e-5f) << c.impulse;
        EXPECT_TRUE(crash->isPlaying());
        EXPECT_FALSE(crash->loop);
        EXPECT_EQ(crash->transform().Position(), Vector3(3.0f, 0.5f, 1.0f));
    }
    EXPECT_EQ(SourcesNamed(*audio, "VELK_Crash_").size(), static_cast<std::size_t>(expectedCount))
        << "crashes overlap";
    car->OnContactStay(engine::Contact{});
    EXPECT_EQ(SourcesNamed(*audio, "VELK_Crash_").size(), static_cast<std::size_t>(expectedCount))
        << "only a contact that begins";
    RunFor(1.5f);
    EXPECT_TRUE(SourcesNamed(*audio, "VELK_Crash_").empty());
}

// The reference car, whose wheels deflate and brake for real.
class ReferenceCarAudio : public testing_support::ReferenceCarFixture {
protected:
    void SetUp() override {
        ReferenceCarFixture::SetUp();
        car = SpawnReferenceCar();
        audio = car.car->Audio();
        ASSERT_NE(audio, nullptr);
    }
    testing_support::ReferenceCar car;
    VELK_Audio* audio = nullptr;
};

TEST_F(ReferenceCarAudio, TheEngineRisesInPitchAndVolumeWithTheRevs) {
    StepFor(0.5f);
    const AudioSource* idle = audio->engineSounds[3]->audioSourceOff.Get();
    ASSERT_NE(idle, nullptr);
    EXPECT_GT(idle->volume, 0.0f) << "idling, off the throttle";
    const AudioSource* medium = audio->engineSounds[1]->audioSourceOn.Get();
    float pitch = medium->pitch;
    float volume = medium->volume;
    car.SetInputs(1.0f, 0.0f);
    // The clutch bites and pulls the revs down before they climb through first gear.
    StepFor(3.5f);
    ASSERT_GT(car.car->engineRPM, 2500.0f);
    EXPECT_GT(medium->pitch, pitch);
    EXPECT_GT(medium->volume, volume);
}

TEST_F(ReferenceCarAudio, BrakesSquealOnlyWhileTheWheelsTurn) {
    StepFor(0.5f);
    const AudioSource* squeal = audio->brakeSound->audioSource.Get();
    ASSERT_NE(squeal, nullptr);
    car.SetInputs(0.0f, 1.0f);
    StepFor(0.2f);
    EXPECT_EQ(squeal->volume, 0.0f) << "braking at a standstill";
    car.body->SetVelocity(Vector3(0.0f, 0.0f, 20.0f));
    car.SetInputs(0.0f, 0.0f);
    StepFor(0.5f);
    EXPECT_EQ(squeal->volume, 0.0f) << "rolling without braking";
    car.SetInputs(0.0f, 0.6f);
    StepFor(0.2f);
    EXPECT_GT(squeal->volume, 0.0f);
    EXPECT_LE(squeal->volume, audio->brakeSound->maxVolume);
}

TEST_F(ReferenceCarAudio, AFlatTyreIsHeardAndSwitchedWithThePart) {
    StepFor(0.5f);
    ASSERT_FALSE(audio->allAudioSources.empty()) << "noted shortly after start";
    car.wheels[0]->Deflate();
    const std::vector<AudioSource*> deflate = SourcesNamed(*audio, "VELK_Wheel_Deflate");
    ASSERT_EQ(deflate.size(), 1u);
    EXPECT_EQ(deflate[0]->volume, 1.0f);
    EXPECT_EQ(deflate[0]->minDistance, 5.0f);
    EXPECT_EQ(deflate[0]->maxDistance, 50.0f);
    EXPECT_EQ(deflate[0]->transform().LocalPosition(), Vector3(0.0f, 0.0f, 1.0f));

    car.body->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
    StepFor(0.3f);
    AudioSource* flat = audio->wheelFlatSound->audioSource.Get();
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->minDistance, 1.0f);
    EXPECT_EQ(flat->maxDistance, 15.0f);
    EXPECT_TRUE(flat->isPlaying());
    EXPECT_NEAR(flat->volume,
                std::min(std::abs(car.car->tractionWheelRPM2EngineRPM) * 0.001f, 1.0f), 0.05f);

    // The loop came after the part noted its sources; switching the part off still silences it.
    audio->SetEnabled(false);
    EXPECT_FALSE(flat->object().ActiveSelf());
    EXPECT_FALSE(flat->isPlaying());
    audio->SetEnabled(true);
    EXPECT_TRUE(flat->object().ActiveSelf());
    StepFor(0.1f);
    EXPECT_TRUE(flat->isPlaying());

    car.wheels[0]->Inflate();
    EXPECT_EQ(SourcesNamed(*audio, "VELK_Wheel_Inflate").size(), 1u);
    StepFor(0.1f);
    EXPECT_FALSE(flat->isPlaying()) << "stopped, not destroyed";
    EXPECT_TRUE(audio->wheelFlatSound->audioSource);
}

TEST_F(ReferenceCarAudio, SwitchingThePartKeepsWhatWasAlreadySilent) {
    StepFor(0.5f);
    AudioSource* wind = audio->windSound->audioSource.Get();
    AudioSource* start = audio->engineStart->audioSource.Get();
    ASSERT_TRUE(wind && start);
    start->object().SetActive(false);
    audio->SetEnabled(false);
    EXPECT_EQ(audio->allAudioSources.size(), audio->audioStatesBeforeDisabling.size());
    EXPECT_FALSE(wind->object().ActiveSelf());
    audio->SetEnabled(true);
    EXPECT_TRUE(wind->object().ActiveSelf());
    EXPECT_FALSE(start->object().ActiveSelf()) << "it was off before the switch";
}

TEST_F(ReferenceCarAudio, ACarDestroyedMidCrashTakesItsSoundsAlong) {
    StepFor(0.5f);
    engine::Contact contact;
    contact.impulse = Vector3(0.0f, 0.0f, 30000.0f);
    car.car->OnContactBegin(contact);
    engine::Destroy(&car.car->object());
    StepFor(0.5f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_TRUE(engine::FindObjectsOfType<AudioSource>(true).empty());
}

}  // namespace
