#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::size_t Expected(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}

std::uint8_t Byte(float v) {
    if (!(v > 0.0f)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

}  // namespace

bool Texture::SizeRefused(const std::string& name, int width, int height) {
    // Past 8192 a side no backend of ours takes it, and the byte count could overflow.
    if (width > 0 && height > 0 && width <= 8192 && height <= 8192) return false;
    Log::Error("Texture " + name + ": a texture needs a size between 1 and 8192 pixels a side");
    return true;
}

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             std::vector<std::uint8_t> rgba) {
    if (SizeRefused(name, width, height)) return nullptr;
    if (rgba.size() != Expected(width, height)) {
        Log::Error("Texture " + name + ": the pixels do not fill the texture");
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->name = std::move(name);
    t->width_ = width;
    t->height_ = height;
    t->rgba_ = std::move(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::Paint(std::string name, int width, int height, Painter pixel) {
    if (SizeRefused(name, width, height)) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->name = std::move(name);
    t->width_ = width;
    t->height_ = height;
    t->painter_ = std::move(pixel);
    return t;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    if (painter_) {
        Painter paint = std::move(painter_);
        painter_ = nullptr;
        rgba_.clear();
        rgba_.reserve(Expected(width_, height_));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const Color c = paint(x, y);
                rgba_.insert(rgba_.end(), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
            }
    }
    return rgba_;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4u;
    const std::vector<std::uint8_t>& p = Pixels();
    return Color(p[at] / 255.0f, p[at + 1] / 255.0f, p[at + 2] / 255.0f, p[at + 3] / 255.0f);
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != Expected(width_, height_)) {
        Log::Error("Texture " + name + ": the pixels do not fill the texture");
        return false;
    }
    rgba_ = std::move(rgba);
    painter_ = nullptr;
    ++revision_;
    return true;
}

}  // namespace engine
