#pragma once

#include "engine/core/SceneObject.h"

class VELK_Stability;

namespace content {

// The driver aids of a car built on the reference car's body, on a child "Stability" of its
// root: anti-lock brakes, traction control and stability control with the content's tuning, and
// the helpers the behaviour preset switches. Returns the part.
VELK_Stability* AddStability(engine::SceneObject& vehicle);

}  // namespace content
