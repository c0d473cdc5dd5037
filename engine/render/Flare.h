#pragma once

#include <string>

namespace engine {

// A legacy flare image set, shared by lights and lens flares; identity is what matters.
class Flare {
public:
    std::string name;
};

}  // namespace engine
