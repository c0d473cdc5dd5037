#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Flare.h"

namespace engine {

// The legacy lens flare drawn at its object's position.
class LensFlare : public Component {
public:
    float brightness = 1.0f;
    Color color = Color::White();
    float fadeSpeed = 3.0f;
    std::shared_ptr<Flare> flare;
};

}  // namespace engine
