#pragma once

#include <memory>

#include "vehicle-framework/core/VELK_Settings.h"

namespace engine {
class InputActionAsset;
struct Template;
}  // namespace engine

class VELK_GroundMaterials;

// What the framework runs on when a project brings nothing of its own: the settings with one
// behaviour preset, one ground entry and the action set the input manager reads by position, plus
// the named axes of the legacy input path. A project may register its own under the same names
// instead, or build on these (the builders below return fresh copies).
class VELK_DefaultAssets {
public:
    // Registers "VELK_Settings", "VELK_GroundMaterials" and "VELK_InputActions", each only where
    // nothing is registered under that name yet, and defines the named axes. A new Runtime clears
    // both, so call this after creating one.
    static void Register();

    // The one preset: the behaviour's own defaults with an open differential, so a car keeps
    // the differential it is built with, and a steering factor over speed.
    static VELK_Settings::BehaviorType DefaultBehavior();
    static std::shared_ptr<VELK_Settings> Settings();
    // Entry 0, "Asphalt", is also the ground of any surface no entry names.
    static std::shared_ptr<VELK_GroundMaterials> GroundMaterials();
    // Map 0 driving, map 1 camera, map 2 recorder, in the order the input manager reads them.
    static std::shared_ptr<engine::InputActionAsset> InputActionSet();
    // "VELK_Throttle", "VELK_Brake" (its negative half), "VELK_Steering", "VELK_Handbrake",
    // "VELK_Clutch", "VELK_Nos".
    static void DefineInputAxes();
    // A mesh of dark marks whose opacity is the vertex colour's alpha.
    static std::shared_ptr<engine::Template> SkidmarksTemplate();
};
