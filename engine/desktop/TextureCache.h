#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine::desktop {

// Textures on the GPU, uploaded on first sight and again only when their revision moved on;
// an entry whose texture is gone is freed at the end of the frame. Linear filtering, clamped.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // 0 for none.
    GLuint Get(const std::shared_ptr<const Texture>& texture);
    void EndFrame();

    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        std::uint64_t revision = 0;
        GLuint id = 0;
    };

    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace engine::desktop
