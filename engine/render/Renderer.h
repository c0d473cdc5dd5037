#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
enum class LightProbeUsage { Off, BlendProbes };

// Base of everything that draws. Material slots hold shared materials; `materials()` and
// `material()` give the renderer copies of its own, made on first access, which then sit in the
// slots in place of the shared ones (the shared assets themselves are never written). A copy
// handed back through SetSharedMaterials stays this renderer's own. A renderer copied by
// Instantiate starts with the original's slots and makes its own copies when it needs them.
// Which kind of renderer it is tells by its type (dynamic_cast).
class Renderer : public Component {
public:
    using MaterialList = std::vector<std::shared_ptr<Material>>;

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;

    const MaterialList& sharedMaterials() const { return slots_; }
    void SetSharedMaterials(MaterialList materials);
    // The first slot; none without slots.
    std::shared_ptr<Material> sharedMaterial() const;
    // Writes the first slot (making one when there is none); the other slots stay.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copies, one per slot (an empty slot stays empty).
    MaterialList materials();
    // This renderer's own copy of the first slot; the other slots are left shared.
    std::shared_ptr<Material> material();
    void SetMaterials(MaterialList materials) { SetSharedMaterials(std::move(materials)); }
    // The shared material a slot stands for: the slot's material, or for a copy this renderer
    // (or the one it was copied from) made, the material the copy was made from. Code that
    // looks for the users of a shared material still finds renderers that took copies.
    std::shared_ptr<Material> SourceMaterial(std::size_t slot) const;

    // Bounds in the renderer's own space; empty at its origin unless the kind knows better.
    virtual Bounds localBounds() const { return Bounds(); }
    // The local bounds carried through the current world pose (an axis-aligned box around them).
    Bounds bounds() const;

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

private:
    std::shared_ptr<Material> OwnCopy(const std::shared_ptr<Material>& material);
    bool Owns(const Material* material) const;
    void DropUnusedCopies();

    MaterialList slots_;
    // The copies this renderer made, kept alive so their identity cannot be reused.
    MaterialList ownCopies_;
    struct CopySource {
        std::shared_ptr<Material> copy;
        std::shared_ptr<Material> source;
    };
    // Where each copy in the slots came from.
    std::vector<CopySource> copySources_;
};

}  // namespace engine
