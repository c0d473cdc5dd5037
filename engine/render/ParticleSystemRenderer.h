#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the particles of the ParticleSystem on the same object. Its bounds are empty: there are
// no simulated particles to measure.
class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
