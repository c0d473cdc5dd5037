#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

struct _TTF_Font;

namespace engine::desktop {

// Labels rendered by SDL_ttf into textures (white on clear; the UI tints them), kept while they
// are drawn and freed a few seconds after they stop being drawn, so a changing HUD text does not
// pile up textures.
class TextCache {
public:
    struct Texture {
        GLuint id = 0;
        int width = 0;
        int height = 0;
    };

    // Fails (IsOpen() false) when the font file cannot be read.
    explicit TextCache(std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool IsOpen() const { return !fontPath_.empty(); }

    // Wrapped at wrapWidth pixels (0: one line); none for empty text or a missing font.
    const Texture* Get(std::string_view text, int pixelSize, int wrapWidth);
    void EndFrame();
    std::size_t Size() const { return textures_.size(); }

private:
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };

    _TTF_Font* Font(int pixelSize);

    std::string fontPath_;
    std::map<int, _TTF_Font*> fonts_;
    std::map<Key, Entry> textures_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::desktop
