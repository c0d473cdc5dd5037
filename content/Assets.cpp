#include "content/Assets.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/AddonsDemo.h"
#include "content/AiDemo.h"
#include "content/ArcadeDemo.h"
#include "content/Catalogue.h"
#include "content/DemoScenes.h"
#include "content/FrameworkUI.h"
#include "content/GeneratedSounds.h"
#include "content/InputAxes.h"
#include "content/Layers.h"
#include "content/Maps.h"
#include "content/MenuScenes.h"
#include "content/PlayerCamera.h"
#include "content/Records.h"
#include "content/ReferenceCar.h"
#include "content/TrafficCars.h"
#include "content/VehicleCustomizer.h"
#include "content/VehicleDamage.h"
#include "content/VehicleLightsAndSound.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/input/InputActionAsset.h"
#include "engine/math/AnimationCurve.h"
#include "vehicle-framework/core/VELK_DemoScenes.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_InputActions.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_DefaultAssets.h"

namespace content {

namespace {

using Behavior = VELK_Settings::BehaviorType;

// Selectable by index; 0 is the default selection.
std::vector<Behavior> BehaviorPresets() {
    Behavior simulation;
    simulation.behaviorName = "Simulation";
    simulation.differentialType = VELK_DifferentialType::Limited;

    // Quicker shifts and firmer aids, a touch more grip.
    Behavior racing;
    racing.behaviorName = "Racing";
    racing.differentialType = VELK_DifferentialType::Limited;
    racing.angularDragHelper = true;
    racing.steeringHelperStrengthMinimum = 0.25f;
    racing.tractionHelperStrengthMinimum = 0.25f;
    racing.angularDragHelperMinimum = 0.2f;
    racing.antiRollMinimum = 1500.0f;
    racing.gearShiftingDelayMinimum = 0.1f;
    racing.gearShiftingDelayMaximum = 0.3f;
    racing.forwardExtremumValue_F = 1.05f;
    racing.forwardExtremumValue_R = 1.0f;
    racing.sidewaysExtremumValue_F = 1.05f;
    racing.sidewaysExtremumValue_R = 1.1f;

    // Forgiving: strong helpers, fast steering, a car that stays planted.
    Behavior arcade;
    arcade.behaviorName = "Arcade";
    arcade.differentialType = VELK_DifferentialType::Limited;
    arcade.angularDragHelper = true;
    arcade.steeringSpeedMinimum = 0.75f;
    arcade.steeringHelperStrengthMinimum = 0.5f;
    arcade.tractionHelperStrengthMinimum = 0.5f;
    arcade.angularDrag = 0.25f;
    arcade.angularDragHelperMinimum = 0.4f;
    arcade.antiRollMinimum = 2500.0f;
    arcade.sidewaysExtremumValue_F = 1.2f;
    arcade.sidewaysAsymptoteValue_F = 0.9f;
    arcade.sidewaysExtremumValue_R = 1.25f;
    arcade.sidewaysAsymptoteValue_R = 0.95f;

    // Loose rear, aids that would fight a slide switched off.
    Behavior drift;
    drift.behaviorName = "Drift";
    // Both driven wheels turn together, so the tail comes round under power.
    drift.differentialType = VELK_DifferentialType::FullLocked;
    drift.ESP = false;
    drift.TCS = false;
    drift.tractionHelper = false;
    drift.driftMode = true;
    drift.driftAngleLimiter = true;
    drift.driftAngleLimit = 40.0f;
    drift.steeringHelperStrengthMinimum = 0.05f;
    drift.steeringHelperStrengthMaximum = 0.5f;
    drift.angularDrag = 0.05f;
    drift.sidewaysExtremumValue_R = 0.85f;
    drift.sidewaysAsymptoteValue_R = 0.6f;

    // Counter-steer reads the front tyres' slip in tyre units (2.5 per radian): above a tenth
    // per unit of slip the steering chases its own slip and the car weaves with the wheel let
    // go.
    for (Behavior* b : {&simulation, &racing, &drift}) {
        b->counterSteeringMinimum = 0.05f;
        b->counterSteeringMaximum = 0.1f;
    }
    arcade.counterSteeringMinimum = arcade.counterSteeringMaximum = 0.1f;

    // The input part multiplies the driver's steering by the preset's curve, so the curve is a
    // factor over speed (km/h), the input part's own shape; a curve in degrees would turn the
    // wheels far past their lock.
    auto steering = std::make_shared<engine::AnimationCurve>(
        std::initializer_list<engine::Keyframe>{{0.0f, 1.0f}, {100.0f, 0.2f}, {200.0f, 0.15f}});
    for (Behavior* behavior : {&simulation, &racing, &arcade, &drift})
        behavior->steeringCurve = steering;

    return {simulation, racing, arcade, drift};
}

std::shared_ptr<VELK_Settings> Settings() {
    auto settings = std::make_shared<VELK_Settings>();
    settings->behaviorTypes = BehaviorPresets();
    settings->VELKTelemetry = TelemetryTemplate();
    SetVehicleSoundClips(*settings);
    AddGeneratedSounds(*settings);
    SetVehicleParticles(*settings);
    return settings;
}

// The framework's table, with the game's skid sound and particles: entry 0 is the road, and the
// ground of a wheel in the air and of any surface no entry names.
std::shared_ptr<VELK_GroundMaterials> GroundMaterials() {
    std::shared_ptr<VELK_GroundMaterials> ground = VELK_DefaultAssets::GroundMaterials();
    ground->frictions[0].groundSound = GeneratedClip("VELK_Skid_Asphalt", SoundKind::Skid);
    SetGroundParticles(*ground);
    return ground;
}

// The framework's own action set: the input manager reads it by position.
std::shared_ptr<VELK_InputActions> InputActions() {
    auto asset = std::make_shared<VELK_InputActions>();
    asset->inputActions = VELK_DefaultAssets::InputActionSet();
    return asset;
}

}  // namespace

void RegisterAssets() {
    DefineInputAxes();
    DefineLayers();
    engine::Resources::Register("VELK_Settings", Settings());
    engine::Resources::Register("VELK_GroundMaterials", GroundMaterials());
    engine::Resources::Register("VELK_InputActions", InputActions());
    engine::Resources::Register(std::string(kReferenceCarPath), ReferenceCarTemplate());
    RegisterCatalogue();
    RegisterChangableWheels();
    RegisterMaps();
    RegisterPlayerCamera();
    RegisterArcadeDemo();
    RegisterFrameworkUI();
    RegisterDemoScenes();
    RegisterTrafficCars();
    RegisterMenuTemplates();
    RegisterAddonsDemo();
    RegisterRecords();
}

}  // namespace content
