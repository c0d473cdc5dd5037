#include "engine/audio/AudioListener.h"

namespace engine {

void AudioListener::ResetGlobals() {
    pause = false;
    volume = 1.0f;
}

}  // namespace engine
