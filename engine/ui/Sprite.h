#pragma once

#include <memory>
#include <string>

#include "engine/math/Types.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture for images and drop-down options; a shared asset compared by identity.
struct Sprite {
    std::string name;
    Vector2 size{0.0f};  // pixels
    // Its pixels; none draws the image's plain colour.
    std::shared_ptr<Texture> texture;
};

}  // namespace engine
