#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Pixels for sprites and materials, shared by reference: RGBA, 8 bits a channel, rows from the
// top down. Content makes them in code; a backend uploads them once and again when `Revision()`
// moved on.
class Texture {
public:
    // None, with an error logged, when the size is not positive or the pixels do not fill it.
    static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                               std::vector<std::uint8_t> rgba);
    // Every pixel from `pixel(x, y)`, display colours in 0..1.
    template <class F>
    static std::shared_ptr<Texture> Paint(std::string name, int width, int height, F&& pixel) {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Push(rgba, pixel(x, y));
        return FromPixels(std::move(name), width, height, std::move(rgba));
    }

    std::string name;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
    Color GetPixel(int x, int y) const;
    // Refused with an error logged when the pixels do not fill the texture.
    bool SetPixels(std::vector<std::uint8_t> rgba);
    std::uint64_t Revision() const { return revision_; }

private:
    Texture() = default;
    static void Push(std::vector<std::uint8_t>& rgba, const Color& c);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
