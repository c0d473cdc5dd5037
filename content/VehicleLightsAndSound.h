#pragma once

#include "engine/core/SceneObject.h"

class VELK_Settings;

namespace content {

// The framework's stock vehicle clips, named and timed, for the settings asset.
void SetVehicleSoundClips(VELK_Settings& settings);

// Lamps, an exhaust and the sound part for a car built on the reference car's body (1.8 m wide,
// 4.6 m long, lamps flush with its ends): low and high beams, brake lamps that glow with the low
// beams, a reverse lamp, four indicators, one exhaust pipe that pops on a lifted throttle near
// the limiter, and the documented starting set of sounds from the settings. The exhaust goes
// into the vehicle's add-on holder, made when it has none.
void AddLightsAndSound(engine::SceneObject& vehicle);

}  // namespace content
