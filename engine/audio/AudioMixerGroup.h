#pragma once

#include <string>

namespace engine {

// A named output group of a mixer. Shared by std::shared_ptr.
class AudioMixerGroup {
public:
    AudioMixerGroup() = default;
    explicit AudioMixerGroup(std::string groupName) : name(std::move(groupName)) {}

    std::string name;
    // Scales every source sent to the group, as the mixer's fader does.
    float volume = 1.0f;
};

}  // namespace engine
