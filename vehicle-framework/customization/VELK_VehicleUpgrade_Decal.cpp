#include "vehicle-framework/customization/VELK_VehicleUpgrade_Decal.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Neon.h"

engine::DecalProjector* VELK_VehicleUpgrade_Decal::DecalRenderer() {
    if (!decalRenderer) decalRenderer = GetComponentInChildren<engine::DecalProjector>(false);
    return decalRenderer.Get();
}

void VELK_VehicleUpgrade_Decal::SetDecal(const std::shared_ptr<engine::Material>& material) {
    if (engine::DecalProjector* projector = DecalRenderer()) projector->material = material;
}

void VELK_VehicleUpgrade_Decal::OnValidate() {
    VELK_VehicleUpgrade_Neon::AdoptHierarchyScale(GetComponent<engine::DecalProjector>());
}

void VELK_VehicleUpgrade_Decal::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(decalRenderer);
}
