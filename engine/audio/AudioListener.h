#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ear of the scene. Pause and volume are global, as they are for the one output device;
// a new Runtime puts them back to their defaults.
class AudioListener : public Component {
public:
    // Pauses every source that does not ignore the listener's pause.
    static inline bool pause = false;
    static inline float volume = 1.0f;

    static void ResetGlobals();
};

}  // namespace engine
