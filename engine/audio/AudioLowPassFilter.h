#pragma once

#include "engine/core/Component.h"

namespace engine {

// Filters the sources on its object; state only until a sound backend reads it.
class AudioLowPassFilter : public Component {
public:
    float cutoffFrequency = 5000.0f;
    float lowpassResonanceQ = 1.0f;
};

}  // namespace engine
