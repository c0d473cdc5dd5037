#include "vehicle-framework/customization/VELK_VehicleUpgrade_Neon.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"

engine::DecalProjector* VELK_VehicleUpgrade_Neon::NeonRenderer() {
    if (!neonRenderer) neonRenderer = GetComponentInChildren<engine::DecalProjector>(false);
    return neonRenderer.Get();
}

void VELK_VehicleUpgrade_Neon::SetNeonMaterial(const std::shared_ptr<engine::Material>& material) {
    if (engine::DecalProjector* projector = NeonRenderer()) projector->material = material;
}

void VELK_VehicleUpgrade_Neon::OnValidate() {
    AdoptHierarchyScale(GetComponent<engine::DecalProjector>());
}

void VELK_VehicleUpgrade_Neon::AdoptHierarchyScale(engine::DecalProjector* projector) {
    if (!projector) return;
    const engine::DecalProjector initial;
    if (projector->scaleMode != initial.scaleMode || projector->pivot != initial.pivot ||
        projector->drawDistance != initial.drawDistance)
        return;
    projector->scaleMode = engine::DecalScaleMode::InheritFromHierarchy;
    projector->pivot = engine::Vector3(0.0f);
    projector->drawDistance = 500.0f;
}

void VELK_VehicleUpgrade_Neon::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(neonRenderer);
}
