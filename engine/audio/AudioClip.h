#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The sound of a clip as a device plays it: mono samples in [-1, 1].
struct AudioClipSamples {
    int frequency = 44100;
    std::vector<float> samples;
};

// A sound asset: only what the game logic needs to know about it. Shared by std::shared_ptr.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float lengthSeconds)
        : name(std::move(clipName)), length(lengthSeconds) {}

    std::string name;
    // Seconds at pitch 1.
    float length = 0.0f;
    // Asked for by a sound device the first time it plays the clip, so headless runs never make
    // the samples; none (or a null result) plays as silence.
    std::function<std::shared_ptr<const AudioClipSamples>()> samples;
};

}  // namespace engine
