#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::desktop {

// One picture read back from the renderer: RGBA bytes, rows from the top down, as a PNG holds
// them.
struct FrameImage {
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // x from the left, y from the top.
    Pixel At(int x, int y) const;
    // Writes a PNG, making the folder when it is missing; false when it could not be written.
    bool WritePng(const std::filesystem::path& file) const;
};

}  // namespace engine::desktop
