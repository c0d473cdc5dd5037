#pragma once

#include <string>

namespace engine {

// A sound asset: only what the game logic needs to know about it. Shared by std::shared_ptr.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float lengthSeconds)
        : name(std::move(clipName)), length(lengthSeconds) {}

    std::string name;
    // Seconds at pitch 1.
    float length = 0.0f;
};

}  // namespace engine
