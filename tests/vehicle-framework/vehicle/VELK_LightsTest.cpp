#include "vehicle-framework/vehicle/VELK_Lights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/ControllerHold.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_Light.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using testing_support::ControllerHold;
using Type = VELK_Light::LightType;

class Lights : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        car = MakeVehicle("Car", [this](SceneObject& root) {
            hold = root.AddComponent<ControllerHold>();
            SceneObject* holder = Child(root, "Lights");
            holder->AddComponent<VELK_Lights>();
            for (Type type :
                 {Type::Headlight_LowBeam, Type::Headlight_HighBeam, Type::Brakelight,
                  Type::Reverselight, Type::IndicatorLeftLight, Type::IndicatorRightLight})
                lamps.push_back(Lamp(*holder, type));
        });
        car->Rigid()->SetUseGravity(false);
        lights = car->Lights();
    }

    static VELK_Light* Lamp(SceneObject& parent, Type type) {
        SceneObject* object = Child(parent, "Lamp" + std::to_string(static_cast<int>(type)));
        object->AddComponent<engine::Light>()->intensity = 0.0f;
        auto* lamp = object->AddComponent<VELK_Light>();
        lamp->lightType = type;
        return lamp;
    }
    VELK_Light* LampOf(Type type) const {
        for (VELK_Light* lamp : lamps)
            if (lamp->lightType == type) return lamp;
        return nullptr;
    }
    float Brightness(Type type) { return LampOf(type)->LightSource()->intensity; }

    VELK_CarController* car = nullptr;
    ControllerHold* hold = nullptr;
    VELK_Lights* lights = nullptr;
    std::vector<VELK_Light*> lamps;
};

TEST_F(Lights, LampsRegisterWithTheLightsPartAndTheControllerMirrorsTheSwitches) {
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(car->_lights.Get(), lights);
    ASSERT_EQ(lights->lights.size(), lamps.size()) << "each once, though registered twice";
    EXPECT_TRUE(lights->highBeamLightFound);
    EXPECT_FALSE(lights->tailLightFound);
    EXPECT_EQ(lights->Headlights(), (std::vector<VELK_Light*>{lamps[0], lamps[1]}));
    EXPECT_EQ(lights->Brakelights(), (std::vector<VELK_Light*>{lamps[2]}));
    EXPECT_EQ(lights->Reverselights(), (std::vector<VELK_Light*>{lamps[3]}));
    EXPECT_EQ(lights->Indicatorlights(), (std::vector<VELK_Light*>{lamps[4], lamps[5]}));

    lights->lowBeamHeadlights = true;
    lights->indicatorsAll = true;
    Tick();
    EXPECT_TRUE(car->lowBeamLights);
    EXPECT_TRUE(car->indicatorsAllLights);
    EXPECT_FALSE(car->highBeamLights);

    // A destroyed lamp leaves the list.
    engine::Destroy(&lamps[3]->object());
    Tick(2);
    EXPECT_TRUE(lights->Reverselights().empty());
    EXPECT_EQ(lights->lights.size(), lamps.size() - 1);
}

TEST_F(Lights, ALampOnAVehicleWithoutALightsPartStaysEnabledAndUnlisted) {
    VELK_Light* lamp = nullptr;
    MakeVehicle("Bare",
                [&](SceneObject& root) { lamp = Lamp(*Child(root, "Lamp"), Type::Taillight); });
    Tick();
    EXPECT_TRUE(lamp->enabled());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(lamp->LightSource()->intensity, 0.0f) << "nothing runs without a lights part";
}

// The brightness each switch asks of each lamp; I = 2.
TEST_F(Lights, TargetsFollowTheSwitches) {
    struct Case {
        const char* what;
        Type type;
        bool tailLamp, lowBeam, highBeam, highOnlyWithLow, brake, reverse;
        float expected;
    };
    const Case cases[] = {
        {"low beam", Type::Headlight_LowBeam, false, true, false, false, false, false, 2.0f},
        {"low beam off", Type::Headlight_LowBeam, false, false, true, false, false, false, 0.0f},
        {"tail lamp with the low beams", Type::Taillight, true, true, false, false, false, false,
         2.0f},
        {"high beam", Type::Headlight_HighBeam, false, false, true, false, false, false, 2.0f},
        {"high beam needing the low beams", Type::Headlight_HighBeam, false, false, true, true,
         false, false, 0.0f},
        {"high beam with the low beams", Type::Headlight_HighBeam, false, true, true, true, false,
         false, 2.0f},
        {"brake lamp beside a tail lamp", Type::Brakelight, true, true, false, false, false, false,
         0.0f},
        {"braking beside a tail lamp", Type::Brakelight, true, true, false, false, true, false,
         2.0f},
        {"brake lamp standing in for a tail lamp", Type::Brakelight, false, true, false, false,
         false, false, 0.3f},
        {"braking without a tail lamp", Type::Brakelight, false, true, false, false, true, false,
         2.0f},
        {"brake lamp, lights off", Type::Brakelight, false, false, false, false, false, false,
         0.0f},
        {"reversing", Type::Reverselight, false, false, false, false, false, true, 2.0f},
    };
    for (const Case& c : cases) {
        VELK_Lights state;
        state.tailLightFound = c.tailLamp;
        state.lowBeamHeadlights = c.lowBeam;
        state.highBeamHeadlights = c.highBeam;
        state.highBeamWithLowBeamOnly = c.highOnlyWithLow;
        state.brakeLights = c.brake;
        state.reverseLights = c.reverse;
        VELK_Light lamp;
        lamp.lightType = c.type;
        lamp.intensity = 2.0f;
        EXPECT_FLOAT_EQ(lamp.TargetIntensity(state), c.expected) << c.what;
    }
}

TEST_F(Lights, BrakeLampsFromTheBrakeInputAndTheReverseLampFromTheGear) {
    struct Case {
        float brake;
        bool reversing, brakeLamps;
    };
    for (const Case& c : {Case{0.1f, false, true}, Case{0.09f, true, false}, Case{1.0f, true, true},
                          Case{0.0f, false, false}}) {
        hold->Clear();
        hold->Set(&VELK_CarController::brakeInput_V, c.brake);
        hold->Set(&VELK_CarController::reversingNow, c.reversing);
        Tick();
        EXPECT_EQ(lights->brakeLights, c.brakeLamps) << c.brake;
        EXPECT_EQ(lights->reverseLights, c.reversing) << c.brake;
    }
}

TEST_F(Lights, IndicatorsBlinkTogetherInTheFirstHalfOfEachSecond) {
    constexpr float kBlinkFrame = 0.125f;
    lights->indicatorsLeft = true;
    std::vector<bool> left;
    for (int i = 0; i < 12; ++i) {
        Tick(1, kBlinkFrame);
        left.push_back(LampOf(Type::IndicatorLeftLight)->TargetIntensity(*lights) > 0.0f);
        EXPECT_EQ(Brightness(Type::IndicatorRightLight), 0.0f);
    }
    // The phase reads 0.125, 0.25, ... and wraps to 0 on reaching 1.
    EXPECT_EQ(left, (std::vector<bool>{true, true, true, false, false, false, false, true, true,
                                       true, true, false}));

    lights->indicatorsLeft = false;
    Tick(1, kBlinkFrame);
    EXPECT_EQ(lights->indicatorTimer, 0.0f) << "the phase rests while every indicator is off";
    lights->indicatorsAll = true;
    Tick(1, kBlinkFrame);
    EXPECT_GT(Brightness(Type::IndicatorLeftLight), 0.0f);
    EXPECT_GT(Brightness(Type::IndicatorRightLight), 0.0f) << "hazards light both sides";

    lights->indicatorsAll = false;
    lights->indicatorsRight = true;
    Tick(1, kBlinkFrame);
    lights->SetEnabled(false);
    EXPECT_EQ(lights->indicatorTimer, 0.0f) << "switching the part resets the phase";
}

TEST_F(Lights, ALampFadesTowardsItsTargetAndABrokenOneFadesOut) {
    VELK_Light* beam = LampOf(Type::Headlight_LowBeam);
    lights->lowBeamHeadlights = true;
    // Each frame closes a share of frame time × smoothness × 100 of the gap.
    const float share = kFrame * 0.5f * 100.0f;
    Tick();
    EXPECT_NEAR(Brightness(Type::Headlight_LowBeam), share, 1e-5f);
    Tick();
    EXPECT_NEAR(Brightness(Type::Headlight_LowBeam), share + (1.0f - share) * share, 1e-5f);
    beam->smoothness = 0.01f;
    Tick();
    EXPECT_LT(Brightness(Type::Headlight_LowBeam), 1.0f) << "a slow lamp is still rising";
    beam->smoothness = 0.5f;
    Tick(20);
    EXPECT_NEAR(Brightness(Type::Headlight_LowBeam), 1.0f, 1e-4f);

    // A hard impact breaks the lamp; repair restores the strength it had at start.
    struct Hit {
        float impulse, strength;
        bool broken;
    };
    for (const Hit& hit : {Hit{3.0f, 40.0f, false}, Hit{3.3f, 34.0f, true}}) {
        beam->strength = beam->orgStrength;
        beam->broken = false;
        beam->OnImpact(hit.impulse);
        EXPECT_NEAR(beam->strength, hit.strength, 1e-4f) << hit.impulse;
        EXPECT_EQ(beam->broken, hit.broken) << hit.impulse;
    }
    beam->OnImpact(10.0f);
    EXPECT_NEAR(beam->strength, 34.0f, 1e-4f) << "a broken lamp takes no more damage";
    Tick(20);
    EXPECT_NEAR(Brightness(Type::Headlight_LowBeam), 0.0f, 1e-4f);

    beam->SetEnabled(false);
    beam->OnRepair();
    EXPECT_TRUE(beam->broken) << "a switched-off lamp is not repaired";
    beam->SetEnabled(true);
    beam->OnRepair();
    EXPECT_FALSE(beam->broken);
    EXPECT_EQ(beam->strength, 100.0f);
    Tick(20);
    EXPECT_NEAR(Brightness(Type::Headlight_LowBeam), 1.0f, 1e-4f);
}

TEST_F(Lights, StartPicksTheRenderModeFromTheSettingsUnlessOverridden) {
    // The content's settings: vertex lights for brake, reverse and indicator lamps only.
    struct Case {
        Type type;
        bool overridden;
        engine::LightRenderMode expected;
    };
    const Case cases[] = {
        {Type::Headlight_LowBeam, false, engine::LightRenderMode::ForcePixel},
        {Type::Headlight_HighBeam, false, engine::LightRenderMode::Auto},
        {Type::Taillight, false, engine::LightRenderMode::ForceVertex},
        {Type::Reverselight, false, engine::LightRenderMode::ForceVertex},
        {Type::IndicatorRightLight, false, engine::LightRenderMode::ForceVertex},
        {Type::Brakelight, true, engine::LightRenderMode::Auto},
    };
    std::vector<VELK_Light*> made;
    MakeVehicle("Modes", [&](SceneObject& root) {
        SceneObject* holder = Child(root, "Lights");
        holder->AddComponent<VELK_Lights>();
        for (const Case& c : cases) {
            VELK_Light* lamp = Lamp(*holder, c.type);
            lamp->overrideRenderMode = c.overridden;
            made.push_back(lamp);
        }
    });
    Tick();
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->lightRendererMode, cases[i].expected) << i;
        EXPECT_EQ(made[i]->LightSource()->renderMode, cases[i].expected) << i;
    }
}

TEST_F(Lights, MaterialsGlowWithTheLightAndABadMaterialIndexIsReportedOnce) {
    VELK_Light* beam = LampOf(Type::Headlight_LowBeam);
    auto shared = std::make_shared<engine::Material>("Lens");
    auto* renderer = beam->object().AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials({shared, shared});
    beam->emissiveRenderer = renderer;
    beam->emissiveMaterialIndex = 1;
    beam->emissiveColor = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    VELK_Light::VELK_EmissiveRenderer extra;
    extra.emissiveRenderer = renderer;
    extra.emissiveMaterialIndex = 2;  // past the renderer's two slots
    beam->additionalEmissiveRenderers.push_back(extra);

    lights->lowBeamHeadlights = true;
    Tick(30);
    const float lit = Brightness(Type::Headlight_LowBeam);
    ASSERT_NEAR(lit, 1.0f, 1e-4f);
    ASSERT_NE(beam->emissiveMaterial, nullptr);
    EXPECT_NE(beam->emissiveMaterial, shared) << "the renderer's own copy glows";
    EXPECT_TRUE(beam->emissiveMaterial->IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(beam->emissiveMaterial->GetColor("_EmissionColor") ==
                engine::Color(lit, 0.5f * lit, 0.0f, lit));
    EXPECT_FALSE(shared->HasProperty("_EmissionColor"));
    EXPECT_EQ(renderer->sharedMaterials()[0]->GetColor("_EmissionColor"), engine::Color::Clear());

    EXPECT_EQ(log.CountContaining("Emissive material index 2"), 1) << "once, not every frame";
    EXPECT_EQ(beam->additionalEmissiveRenderers[0].emissiveMaterial, nullptr);
    EXPECT_TRUE(beam->enabled()) << "the lamp itself keeps working";
}

TEST_F(Lights, FlareFollowsTheCameraAngleAndDistanceNeverBelowZero) {
    struct Case {
        float angle, distance, expected;
    };
    const Case cases[] = {
        {0.0f, 2.0f, 1.5f},
        {0.0f, 500.0f, 1.5f},
        {30.0f, 4.0f, 1.5f * 2.0f * 0.7f / 3.0f},
        {100.0f, 4.0f, 0.0f},
        // Behind the lamp the falloff turns negative; the camera inside the lamp divides by 0.
        {150.0f, 4.0f, 0.0f},
        {30.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VELK_Light::FlareBrightness(1.5f, c.angle, c.distance), c.expected, 1e-5f)
            << c.angle << " " << c.distance;

    VELK_Light* beam = LampOf(Type::Headlight_LowBeam);
    auto* flare = beam->object().AddComponent<engine::PipelineLensFlare>();
    beam->lensFlare_SRP = flare;
    SceneObject* cameraObject = SceneObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    beam->CheckMainCamera();
    lights->lowBeamHeadlights = true;
    Tick(30);
    EXPECT_FLOAT_EQ(beam->finalFlareBrightness, 1.5f) << "straight ahead, whatever the distance";
    EXPECT_FALSE(flare->attenuationByLightShape);
    EXPECT_NEAR(flare->intensity, 1.5f * Brightness(Type::Headlight_LowBeam), 1e-5f);

    cameraObject->transform().SetPosition(beam->transform().Position());
    Tick();
    EXPECT_EQ(beam->finalFlareBrightness, 0.0f);
    EXPECT_EQ(flare->intensity, 0.0f);
}

// The five light buttons of the player's input part.
class LightButtons : public Lights {
protected:
    void SetUp() override {
        Lights::SetUp();
        settings = VELK_Settings::Instance();
        settings->useInputDebugger = true;
        input = car->object().transform().Find("Lights")->object().AddComponent<VELK_Input>();
        informer = VELK_Events::OnVELKUIInformer.Subscribe(
            [this](const std::string& text) { texts.push_back(text); });
    }
    std::shared_ptr<VELK_Settings> settings;
    VELK_Input* input = nullptr;
    std::vector<std::string> texts;
    engine::Subscription informer;
};

TEST_F(LightButtons, ToggleTheSwitchesAndKeepOneIndicatorModeAtATime) {
    using M = VELK_InputManager;
    M::LowBeamHeadlights();
    M::HighBeamHeadlights();
    EXPECT_TRUE(lights->lowBeamHeadlights);
    EXPECT_TRUE(lights->highBeamHeadlights);
    M::IndicatorLeftlights();
    EXPECT_TRUE(lights->indicatorsLeft);
    M::IndicatorRightlights();
    EXPECT_FALSE(lights->indicatorsLeft);
    EXPECT_TRUE(lights->indicatorsRight);
    M::Indicatorlights();
    EXPECT_FALSE(lights->indicatorsRight);
    EXPECT_TRUE(lights->indicatorsAll);
    M::Indicatorlights();
    EXPECT_FALSE(lights->indicatorsAll);
    M::LowBeamHeadlights();
    EXPECT_FALSE(lights->lowBeamHeadlights);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Switched Low Beam Lights To True", "Switched High Beam Lights To True",
                         "Switched Left Indicators To True", "Switched Right Indicators To True",
                         "Switched All Indicators To True", "Switched All Indicators To False",
                         "Switched Low Beam Lights To False"}));

    car->canControl = false;
    M::LowBeamHeadlights();
    EXPECT_FALSE(lights->lowBeamHeadlights) << "only a controlled vehicle's lights";
}

}  // namespace
