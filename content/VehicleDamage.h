#pragma once

#include "engine/core/SceneObject.h"

class VELK_GroundMaterials;
class VELK_Settings;

namespace content {

// The framework's stock spark effects, for the settings asset.
void SetVehicleParticles(VELK_Settings& settings);
// A cloud of tyre smoke or dust for every ground entry that has none.
void SetGroundParticles(VELK_GroundMaterials& groundMaterials);

// Damage and particles for a car built on the reference car's body: the body and cabin get
// meshes fine enough to dent (the same boxes, cut into cells of about 10 cm), a damage part that
// dents them, moves and tears off wheels and breaks lamps, and a particle part with the stock
// sparks and the ground's smoke.
void AddDamageAndParticles(engine::SceneObject& vehicle);

}  // namespace content
