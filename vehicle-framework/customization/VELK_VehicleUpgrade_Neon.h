#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Material.h"
#include "vehicle-framework/core/VELK_Component.h"

// The glow under the car: a projector showing the chosen neon material.
class VELK_VehicleUpgrade_Neon : public VELK_Component {
public:
    engine::Ref<engine::DecalProjector> neonRenderer;

    // The cached projector, else the first on this object or its active children.
    engine::DecalProjector* NeonRenderer();
    void SetNeonMaterial(const std::shared_ptr<engine::Material>& material);
    // Authoring: a projector still at its initial settings follows the hierarchy's scale.
    void OnValidate();
    // A projector at its initial settings (scale invariant, pivot (0, 0, 0.5), draw distance
    // 1000) is switched to the hierarchy's scale, pivot 0 and draw distance 500.
    static void AdoptHierarchyScale(engine::DecalProjector* projector);

    void RemapReferences(const engine::ReferenceMap& map) override;
};
