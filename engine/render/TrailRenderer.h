#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon left behind a moving object. Headless, it keeps its settings only: there are no trail
// points, so its bounds are empty and Clear has nothing to drop.
class TrailRenderer : public Renderer {
public:
    bool emitting = true;
    // Seconds a trail point lives.
    float time = 5.0f;
    float widthMultiplier = 1.0f;

    void Clear() {}
};

}  // namespace engine
