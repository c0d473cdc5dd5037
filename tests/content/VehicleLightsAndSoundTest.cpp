#include "content/VehicleLightsAndSound.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/audio/VELK_Audio.h"
#include "vehicle-framework/core/VELK_GetBounds.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Exhaust.h"
#include "vehicle-framework/vehicle/VELK_Exhausts.h"
#include "vehicle-framework/vehicle/VELK_Light.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

namespace {

class ReferenceCarLightsAndSound : public testing_support::ReferenceCarFixture {
protected:
    void SetUp() override {
        ReferenceCarFixture::SetUp();
        car = SpawnReferenceCar();
        lights = car.car->Lights();
        audio = car.car->Audio();
        VELK_OtherAddons* addons = car.car->OtherAddonsManager();
        exhausts = addons ? addons->Exhausts() : nullptr;
    }
    static float Brightest(const std::vector<VELK_Light*>& lamps) {
        float brightest = 0.0f;
        for (VELK_Light* lamp : lamps)
            brightest = std::max(brightest, lamp->LightSource()->intensity);
        return brightest;
    }

    testing_support::ReferenceCar car;
    VELK_Lights* lights = nullptr;
    VELK_Audio* audio = nullptr;
    VELK_Exhausts* exhausts = nullptr;
};

TEST_F(ReferenceCarLightsAndSound, CarriesLampsAnExhaustAndTheStartingSetOfSounds) {
    ASSERT_TRUE(lights && audio && exhausts);
    EXPECT_EQ(lights->lights.size(), 11u);
    EXPECT_EQ(lights->Headlights().size(), 4u);
    EXPECT_EQ(lights->Indicatorlights().size(), 4u);
    EXPECT_TRUE(lights->highBeamLightFound);
    EXPECT_FALSE(lights->tailLightFound) << "its brake lamps double as tail lamps";
    ASSERT_EQ(exhausts->Exhaust().size(), 1u);
    EXPECT_TRUE(exhausts->Exhaust()[0]->flameOnCutOff);

    const std::shared_ptr<VELK_Settings> settings = VELK_Settings::Instance();
    ASSERT_EQ(audio->engineSounds.size(), 4u);
    for (const auto& layer : audio->engineSounds) {
        ASSERT_TRUE(layer.has_value());
        EXPECT_TRUE(layer->audioClipOn && layer->audioClipOff);
    }
    EXPECT_EQ(audio->engineStart->audioClips, settings->engineStartClip);
    EXPECT_EQ(audio->wheelFlatSound->audioClips, settings->wheelFlatClip);
    EXPECT_FALSE(audio->exhaustFlameSound->audioClips.empty());

    // The lenses sit inside the body's ends: the car measures as its body does.
    EXPECT_NEAR(VELK_GetBounds::MaxBoundsExtent(car.car->transform()), 2.3f, 1e-3f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(ReferenceCarLightsAndSound, LampsGlowAndTheEngineIsHeardAtIdle) {
    lights->lowBeamHeadlights = true;
    StepFor(1.0f);
    EXPECT_NEAR(Brightest(lights->Headlights()), 2.0f, 1e-3f) << "low beams only";
    EXPECT_NEAR(Brightest(lights->Brakelights()), 0.3f, 1e-3f);
    VELK_Light* headlight = lights->Headlights()[0];
    ASSERT_NE(headlight->emissiveMaterial, nullptr);
    EXPECT_GT(headlight->emissiveMaterial->GetColor("_EmissionColor").r, 1.0f);

    car.SetInputs(0.0f, 1.0f);
    StepFor(0.5f);
    EXPECT_NEAR(Brightest(lights->Brakelights()), 1.0f, 1e-3f);

    const engine::AudioSource* idle = audio->engineSounds[3]->audioSourceOn.Get();
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->isPlaying());
    EXPECT_TRUE(exhausts->Exhaust()[0]->particle->emission.enabled) << "smoke at a standstill";
}

}  // namespace
