#pragma once

#include <string>

#include "engine/math/Types.h"

namespace engine {

// A picture for images and drop-down options; a shared asset compared by identity.
struct Sprite {
    std::string name;
    Vector2 size{0.0f};  // pixels
};

}  // namespace engine
