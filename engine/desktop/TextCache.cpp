#include "engine/desktop/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>

namespace engine::desktop {

namespace {

// Frames a label may go undrawn before its texture is freed.
constexpr std::uint64_t kKeepFrames = 180;

}  // namespace

TextCache::TextCache(std::string fontPath) {
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    if (!std::ifstream(fontPath).good()) return;
    fontPath_ = std::move(fontPath);
}

TextCache::~TextCache() {
    for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.texture.id);
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

_TTF_Font* TextCache::Font(int pixelSize) {
    auto [it, added] = fonts_.try_emplace(pixelSize, nullptr);
    if (added) it->second = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    return it->second;
}

const TextCache::Texture* TextCache::Get(std::string_view text, int pixelSize, int wrapWidth) {
    if (text.empty() || !IsOpen()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 256);
    Key key{std::string(text), pixelSize, std::max(wrapWidth, 0)};
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.id ? &it->second.texture : nullptr;
    }
    Entry& entry = textures_[key];
    entry.lastUsed = frame_;
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    const std::string& s = std::get<0>(key);
    SDL_Surface* rendered =
        wrapWidth > 0
            ? TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), SDL_Color{255, 255, 255, 255},
                                             static_cast<Uint32>(wrapWidth))
            : TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    glGenTextures(1, &entry.texture.id);
    glBindTexture(GL_TEXTURE_2D, entry.texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.texture.width = rgba->w;
    entry.texture.height = rgba->h;
    SDL_FreeSurface(rgba);
    return &entry.texture;
}

void TextCache::EndFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine::desktop
