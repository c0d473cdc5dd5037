#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Pixels for sprites and materials, shared by reference: RGBA, 8 bits a channel, rows from the
// top down. Content makes them in code; a backend uploads them once and again when `Revision()`
// moved on. A painted texture fills its pixels on the first read, so a headless run that never
// draws never pays for them; its size is known at once.
class Texture {
public:
    // None, with an error logged, when the size is not positive or the pixels do not fill it.
    static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                               std::vector<std::uint8_t> rgba);
    // Every pixel from `pixel(x, y)` (display colours in 0..1), painted on the first read of
    // the pixels. None, with an error logged, for a size as FromPixels refuses.
    using Painter = std::function<Color(int x, int y)>;
    static std::shared_ptr<Texture> Paint(std::string name, int width, int height, Painter pixel);

    std::string name;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const;
    Color GetPixel(int x, int y) const;
    // Refused with an error logged when the pixels do not fill the texture.
    bool SetPixels(std::vector<std::uint8_t> rgba);
    std::uint64_t Revision() const { return revision_; }

private:
    Texture() = default;
    static bool SizeRefused(const std::string& name, int width, int height);

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint8_t> rgba_;
    mutable Painter painter_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
