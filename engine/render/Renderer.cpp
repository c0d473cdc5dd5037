#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      lightProbeUsage(other.lightProbeUsage),
      slots_(other.slots_),
      copySources_(other.copySources_) {}

void Renderer::SetSharedMaterials(MaterialList materials) {
    slots_ = std::move(materials);
    DropUnusedCopies();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return slots_.empty() ? nullptr : slots_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty()) {
        slots_.push_back(std::move(material));
    } else {
        slots_.front() = std::move(material);
    }
    DropUnusedCopies();
}

Renderer::MaterialList Renderer::materials() {
    for (auto& slot : slots_) slot = OwnCopy(slot);
    return slots_;
}

std::shared_ptr<Material> Renderer::material() {
    if (slots_.empty()) return nullptr;
    slots_.front() = OwnCopy(slots_.front());
    return slots_.front();
}

std::shared_ptr<Material> Renderer::OwnCopy(const std::shared_ptr<Material>& material) {
    if (!material || Owns(material.get())) return material;
    auto copy = std::make_shared<Material>(*material);
    ownCopies_.push_back(copy);
    std::shared_ptr<Material> source = material;
    for (const CopySource& known : copySources_)
        if (known.copy == material) source = known.source;
    copySources_.push_back({copy, std::move(source)});
    return copy;
}

std::shared_ptr<Material> Renderer::SourceMaterial(std::size_t slot) const {
    if (slot >= slots_.size()) return nullptr;
    for (const CopySource& known : copySources_)
        if (known.copy == slots_[slot]) return known.source;
    return slots_[slot];
}

bool Renderer::Owns(const Material* material) const {
    return std::any_of(ownCopies_.begin(), ownCopies_.end(),
                       [material](const auto& own) { return own.get() == material; });
}

void Renderer::DropUnusedCopies() {
    std::erase_if(ownCopies_, [this](const std::shared_ptr<Material>& own) {
        return std::find(slots_.begin(), slots_.end(), own) == slots_.end();
    });
    std::erase_if(copySources_, [this](const CopySource& known) {
        return std::find(slots_.begin(), slots_.end(), known.copy) == slots_.end();
    });
}

Bounds Renderer::bounds() const {
    return localBounds().Transformed(transform().LocalToWorldMatrix());
}

}  // namespace engine
