#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Flare.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightRenderMode { Auto, ForcePixel, ForceVertex };
enum class LightShadows { None, Hard, Soft };

// A light source's settings.
class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    // Full cone angle in degrees.
    float spotAngle = 30.0f;
    LightRenderMode renderMode = LightRenderMode::Auto;
    LightShadows shadows = LightShadows::None;
    // The layers it lights, one bit per layer.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // None when the light draws no flare of its own.
    std::shared_ptr<Flare> flare;
};

}  // namespace engine
