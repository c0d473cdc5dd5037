#pragma once

#include <string>

namespace engine {

// The flare description the render pipeline's lens-flare component draws, shared by reference.
class PipelineLensFlareData {
public:
    std::string name;
};

}  // namespace engine
