#pragma once

#include <string>

#include "engine/core/SceneObject.h"

class VELK_Customizer;

namespace content {

// The wheels a customizer can fit, as the resource "VELK_ChangableWheels": three tyre-and-rim
// models sized for the reference body's wheel arches.
void RegisterChangableWheels();

// A customizer for a car on the reference body, its loadout kept under saveFileName: paint on the
// body material, the changeable wheels, the four upgrades, two spoilers, a roof siren, the
// suspension and colour tuning, four decal locations and an underbody neon. It initializes one
// physics step after it starts, after the behavior preset (see ARCHITECTURE.md).
VELK_Customizer* AddCustomizer(engine::SceneObject& vehicle, const std::string& saveFileName = "");

}  // namespace content
