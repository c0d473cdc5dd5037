#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// An RGBA colour of one byte per component, as vertex colours are stored. Meshes take Color;
// ToColor maps 0..255 onto 0..1.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    constexpr Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace engine
