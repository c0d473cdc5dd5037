#include "content/Assets.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "vehicle-framework/core/VELK_DemoScenes.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_Settings.h"

namespace content {

namespace {

using Behavior = VELK_Settings::BehaviorType;

// Selectable by index; 0 is the default selection.
std::vector<Behavior> BehaviorPresets() {
    Behavior simulation;
    simulation.behaviorName = "Simulation";

    // Quicker shifts and firmer aids, a touch more grip.
    Behavior racing;
    racing.behaviorName = "Racing";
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
    arcade.angularDragHelper = true;
    arcade.counterSteeringMinimum = 0.75f;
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

    return {simulation, racing, arcade, drift};
}

std::shared_ptr<VELK_Settings> Settings() {
    auto settings = std::make_shared<VELK_Settings>();
    settings->behaviorTypes = BehaviorPresets();
    // Saving and loading input rebinds waits for the input manager.
    settings->autoSaveLoadInputRebind = false;
    return settings;
}

std::shared_ptr<VELK_GroundMaterials> GroundMaterials() {
    auto ground = std::make_shared<VELK_GroundMaterials>();
    // Entry 0: the ground of a wheel in the air and of any surface no entry names.
    ground->frictions.emplace_back();
    return ground;
}

}  // namespace

void RegisterAssets() {
    engine::Resources::Register("VELK_Settings", Settings());
    engine::Resources::Register("VELK_GroundMaterials", GroundMaterials());
    engine::Resources::Register("VELK_DemoScenes", std::make_shared<VELK_DemoScenes>());
}

}  // namespace content
