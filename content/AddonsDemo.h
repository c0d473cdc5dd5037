#pragma once

#include <memory>
#include <string_view>

#include "content/Scenes.h"
#include "engine/core/Template.h"

namespace content {

inline constexpr std::string_view kPoliceCarPath = "Vehicles/PoliceCar";
inline constexpr std::string_view kTrailerPath = "Vehicles/Trailer";

// The wheel-blur disc the framework's settings hand to every wheel-blur add-on: a flat disc on a
// child, so the add-on can carry the child's parent.
std::shared_ptr<engine::Template> WheelBlurDiscTemplate();

// The reference car as a police car: a light bar with red and blue lamps flashing, and the
// add-on holder with body tilt, wheel blur, a fuel tank, a dashboard and a hitch at the back; a
// level-of-detail part and brake callipers on the front wheels.
std::shared_ptr<engine::Template> PoliceCarTemplate();

// A two-wheel box trailer of 600 kg on its legs, with its hitch joint and attacher at the front.
std::shared_ptr<engine::Template> TrailerTemplate();

// The demo scene: a flat ground, the police car with the trailer behind it on its hitch, and a
// teleport zone ahead that brings the car back.
void BuildAddonsDemoScene();

// Registers the disc and both templates.
void RegisterAddonsDemo();

}  // namespace content
