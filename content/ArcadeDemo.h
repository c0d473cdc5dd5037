#pragma once

#include <memory>
#include <string_view>

#include "content/Scenes.h"
#include "engine/core/Template.h"
#include "engine/math/Types.h"

namespace content {

// The resource path of the arcade car's template.
inline constexpr std::string_view kArcadeCarPath = "Vehicles/ArcadeCar";

// Where the demo's two cars start, facing +z.
inline constexpr engine::Vector3 kArcadeCarStart[2] = {{-3.0f, 0.75f, 0.0f}, {3.0f, 0.75f, 0.0f}};

// A 1,200 kg arcade car: sphere-cast suspension on four hard points, gears by speed with engine
// sound, nitro on left Shift, body friction, sparks, reset on R and air spin on Q and E. Box
// collider, generated meshes.
std::shared_ptr<engine::Template> ArcadeCarTemplate();

// The demo course: a flat ground of 100 m tiles (top at y = 0) a kilometre square, two ramps
// ahead of the start and a wall across the far end.
void BuildArcadeCourse();

// The demo scene: the course, both cars and a car switcher.
void BuildArcadeDemoScene();

// Registers the arcade car's template.
void RegisterArcadeDemo();

}  // namespace content
