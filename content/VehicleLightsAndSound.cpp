#include "content/VehicleLightsAndSound.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/SceneParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PipelineLensFlare.h"
#include "vehicle-framework/audio/VELK_Audio.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/core/VELK_TryGetComponentInChildren.h"
#include "vehicle-framework/vehicle/VELK_Exhaust.h"
#include "vehicle-framework/vehicle/VELK_Exhausts.h"
#include "vehicle-framework/vehicle/VELK_Light.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using Type = VELK_Light::LightType;

std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
    return std::make_shared<engine::AudioClip>(name, seconds);
}

// A child at a local position, turned by `yaw` degrees about its parent's up axis.
SceneObject* TurnedChild(SceneObject& parent, const std::string& name, Vector3 localPosition,
                         float yaw = 0.0f) {
    SceneObject* child = Child(parent, name, localPosition);
    child->transform().SetLocalRotation(engine::Euler(Vector3(0.0f, yaw, 0.0f)));
    return child;
}

struct Lamp {
    const char* name;
    Type type;
    Vector3 position;
    // Rear lamps face backwards.
    float yaw;
    Color color;
    engine::LightType kind;
    float range;
};

// Lenses stand half a millimetre proud of the body's ends (z = ±2.3): enough to draw over the body
// rather than fight it for the same depth, and the car's bounds stay those of its body.
const Lamp kLamps[] = {
    {"Headlight_LowBeam_L",
     Type::Headlight_LowBeam,
     {-0.62f, 0.65f, 2.28f},
     0.0f,
     Color(1.0f, 0.96f, 0.88f),
     engine::LightType::Spot,
     45.0f},
    {"Headlight_LowBeam_R",
     Type::Headlight_LowBeam,
     {0.62f, 0.65f, 2.28f},
     0.0f,
     Color(1.0f, 0.96f, 0.88f),
     engine::LightType::Spot,
     45.0f},
    {"Headlight_HighBeam_L",
     Type::Headlight_HighBeam,
     {-0.38f, 0.65f, 2.28f},
     0.0f,
     Color(1.0f, 0.98f, 0.95f),
     engine::LightType::Spot,
     110.0f},
    {"Headlight_HighBeam_R",
     Type::Headlight_HighBeam,
     {0.38f, 0.65f, 2.28f},
     0.0f,
     Color(1.0f, 0.98f, 0.95f),
     engine::LightType::Spot,
     110.0f},
    {"Brakelight_L",
     Type::Brakelight,
     {-0.65f, 0.7f, -2.28f},
     180.0f,
     Color(1.0f, 0.05f, 0.02f),
     engine::LightType::Point,
     6.0f},
    {"Brakelight_R",
     Type::Brakelight,
     {0.65f, 0.7f, -2.28f},
     180.0f,
     Color(1.0f, 0.05f, 0.02f),
     engine::LightType::Point,
     6.0f},
    {"Reverselight",
     Type::Reverselight,
     {0.3f, 0.6f, -2.28f},
     180.0f,
     Color(1.0f, 1.0f, 1.0f),
     engine::LightType::Point,
     8.0f},
    {"Indicator_FL",
     Type::IndicatorLeftLight,
     {-0.8f, 0.6f, 2.28f},
     0.0f,
     Color(1.0f, 0.55f, 0.0f),
     engine::LightType::Point,
     4.0f},
    {"Indicator_RL",
     Type::IndicatorLeftLight,
     {-0.8f, 0.6f, -2.28f},
     180.0f,
     Color(1.0f, 0.55f, 0.0f),
     engine::LightType::Point,
     4.0f},
    {"Indicator_FR",
     Type::IndicatorRightLight,
     {0.8f, 0.6f, 2.28f},
     0.0f,
     Color(1.0f, 0.55f, 0.0f),
     engine::LightType::Point,
     4.0f},
    {"Indicator_RR",
     Type::IndicatorRightLight,
     {0.8f, 0.6f, -2.28f},
     180.0f,
     Color(1.0f, 0.55f, 0.0f),
     engine::LightType::Point,
     4.0f},
};

void AddLights(SceneObject& vehicle, const std::shared_ptr<VELK_Settings>& settings) {
    SceneObject* holder = Child(vehicle, "Lights");
    holder->AddComponent<VELK_Lights>();
    auto lens = engine::MeshBuilder::Box(Vector3(0.22f, 0.1f, 0.041f));
    for (const Lamp& lamp : kLamps) {
        SceneObject* object = TurnedChild(*holder, lamp.name, lamp.position, lamp.yaw);
        auto* light = object->AddComponent<engine::Light>();
        light->type = lamp.kind;
        light->color = lamp.color;
        light->range = lamp.range;
        light->spotAngle = 70.0f;
        // Dark until the switches light it.
        light->intensity = 0.0f;

        auto material = std::make_shared<engine::Material>(std::string(lamp.name) + "_Lens");
        material->SetColor(Color(lamp.color.r * 0.3f, lamp.color.g * 0.3f, lamp.color.b * 0.3f));
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(lens);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);

        auto* flare = object->AddComponent<engine::PipelineLensFlare>();
        if (settings) flare->lensFlareData = settings->lensFlareData;

        auto* part = object->AddComponent<VELK_Light>();
        part->lightType = lamp.type;
        part->emissiveRenderer = renderer;
        part->emissiveColor = lamp.color;
        // Headlights throw light; the other lamps only need to be seen.
        part->intensity = lamp.kind == engine::LightType::Spot ? 2.0f : 1.0f;
    }
}

VELK_OtherAddons& AddonHolder(SceneObject& vehicle) {
    if (VELK_OtherAddons* existing =
            VELK_TryGetComponentInChildren::Get<VELK_OtherAddons>(vehicle.transform()))
        return *existing;
    return *Child(vehicle, "Addons")->AddComponent<VELK_OtherAddons>();
}

void AddExhaust(SceneObject& vehicle) {
    SceneObject* exhausts = TurnedChild(AddonHolder(vehicle).object(), "Exhausts", Vector3(0.0f));
    exhausts->AddComponent<VELK_Exhausts>();

    // Right of the rear, just behind the bumper, blowing backwards.
    SceneObject* pipe = TurnedChild(*exhausts, "Exhaust", Vector3(0.5f, 0.25f, -2.35f), 180.0f);
    auto* smoke = pipe->AddComponent<engine::ParticleSystem>();
    // The exhaust grows its puffs to metres across on the throttle, right in front of the chase
    // camera: a faint, short-lived haze, so the car and the road stay in sight through it.
    smoke->main.startLifetime = 0.8f;
    smoke->main.startColor = Color(0.5f, 0.5f, 0.5f, 0.05f);

    SceneObject* flameObject = Child(*pipe, "Flame");
    auto* flame = flameObject->AddComponent<engine::ParticleSystem>();
    flame->main.startLifetime = 0.1f;
    flame->main.startSpeed = 2.0f;
    flame->main.startSize = 0.3f;
    flame->emission.enabled = false;
    auto* flameLight = Child(*flameObject, "FlameLight")->AddComponent<engine::Light>();
    flameLight->color = Color(1.0f, 0.4f, 0.1f);
    flameLight->range = 3.0f;
    flameLight->intensity = 0.0f;
    Child(*pipe, "FlameFlare")->AddComponent<engine::LensFlare>();

    auto* exhaust = pipe->AddComponent<VELK_Exhaust>();
    exhaust->flame = flame;
    exhaust->flameOnCutOff = true;
}

void AddSound(SceneObject& vehicle, const std::shared_ptr<VELK_Settings>& settings) {
    auto* audio = Child(vehicle, "Audio")->AddComponent<VELK_Audio>();
    if (settings) {
        audio->ApplyStartingSet(*settings);
        audio->audioMixer = settings->audioMixer;
    }
}

}  // namespace

void SetVehicleSoundClips(VELK_Settings& s) {
    // Engine loops are a few seconds each; one-shots as long as the sound they carry.
    s.engineLowClipOn = Clip("VELK_Engine_Low_On", 2.0f);
    s.engineLowClipOff = Clip("VELK_Engine_Low_Off", 2.0f);
    s.engineMedClipOn = Clip("VELK_Engine_Med_On", 2.0f);
    s.engineMedClipOff = Clip("VELK_Engine_Med_Off", 2.0f);
    s.engineHighClipOn = Clip("VELK_Engine_High_On", 2.0f);
    s.engineHighClipOff = Clip("VELK_Engine_High_Off", 2.0f);
    s.engineIdleClipOn = Clip("VELK_Engine_Idle_On", 2.0f);
    s.engineIdleClipOff = Clip("VELK_Engine_Idle_Off", 2.0f);
    // About as long as the starter turns (one second).
    s.engineStartClip = Clip("VELK_Engine_Start", 1.1f);
    s.reversingClip = Clip("VELK_Reversing", 1.5f);
    s.windClip = Clip("VELK_Wind", 4.0f);
    s.brakeClip = Clip("VELK_Brake_Squeal", 2.0f);
    s.wheelDeflateClip = Clip("VELK_Wheel_Deflate", 1.5f);
    s.wheelInflateClip = Clip("VELK_Wheel_Inflate", 2.0f);
    s.wheelFlatClip = Clip("VELK_Wheel_Flat", 1.0f);
    s.NOSClip = Clip("VELK_NOS", 3.0f);
    s.turboClip = Clip("VELK_Turbo", 2.0f);
    s.gearClips = {Clip("VELK_Gear_1", 0.35f), Clip("VELK_Gear_2", 0.4f)};
    s.crashClips = {Clip("VELK_Crash_1", 1.2f), Clip("VELK_Crash_2", 1.4f),
                    Clip("VELK_Crash_3", 0.9f)};
    s.blowoutClip = {Clip("VELK_Blowoff_1", 0.8f), Clip("VELK_Blowoff_2", 0.7f)};
    s.exhaustFlameClips = {Clip("VELK_Exhaust_Pop_1", 0.5f), Clip("VELK_Exhaust_Pop_2", 0.6f)};
}

void AddLightsAndSound(SceneObject& vehicle) {
    const std::shared_ptr<VELK_Settings> settings = VELK_Settings::Instance();
    AddLights(vehicle, settings);
    AddExhaust(vehicle);
    AddSound(vehicle, settings);
}

}  // namespace content
