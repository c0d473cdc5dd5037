#include "engine/desktop/TextureCache.h"

namespace engine::desktop {

namespace {

void Upload(const Texture& t, GLuint id) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
}

GLuint TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return 0;
    auto [it, added] = entries_.try_emplace(texture.get());
    Entry& e = it->second;
    // The same address may hold a new texture once the old one is gone.
    if (!added && (e.source.expired() || e.source.lock() != texture)) added = true;
    if (added) {
        if (!e.id) glGenTextures(1, &e.id);
        e.source = texture;
        e.revision = texture->Revision();
        Upload(*texture, e.id);
    } else if (e.revision != texture->Revision()) {
        e.revision = texture->Revision();
        Upload(*texture, e.id);
    }
    return e.id;
}

void TextureCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::desktop
