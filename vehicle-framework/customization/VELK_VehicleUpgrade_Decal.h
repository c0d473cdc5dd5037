#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Material.h"
#include "vehicle-framework/core/VELK_Component.h"

// One decal location of the vehicle: a projector showing the chosen decal material.
class VELK_VehicleUpgrade_Decal : public VELK_Component {
public:
    engine::Ref<engine::DecalProjector> decalRenderer;

    // The cached projector, else the first on this object or its active children.
    engine::DecalProjector* DecalRenderer();
    void SetDecal(const std::shared_ptr<engine::Material>& material);
    // Authoring: a projector still at its initial settings follows the hierarchy's scale.
    void OnValidate();

    void RemapReferences(const engine::ReferenceMap& map) override;
};
