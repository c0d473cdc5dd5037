#include "vehicle-framework/customization/VELK_VehicleUpgrade_NeonManager.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Neon.h"

VELK_VehicleUpgrade_Neon* VELK_VehicleUpgrade_NeonManager::Neon() {
    if (!_neon) _neon = GetComponentInChildren<VELK_VehicleUpgrade_Neon>(true);
    if (!_neon) {
        engine::SceneObject* child = engine::SceneObject::Create("Neon");
        child->transform().SetParent(&transform(), false);
        child->transform().SetLocalPosition(engine::Vector3(0.0f));
        child->transform().SetLocalRotation(engine::IdentityRotation());
        _neon = child->AddComponent<VELK_VehicleUpgrade_Neon>();
    }
    return _neon.Get();
}

int VELK_VehicleUpgrade_NeonManager::FindMaterialIndex(
    const std::shared_ptr<engine::Material>& material) const {
    int found = -1;
    for (std::size_t i = 0; i < neons.size(); ++i)
        if (neons[i] == material) found = static_cast<int>(i);
    return found;
}

void VELK_VehicleUpgrade_NeonManager::UpgradeWithoutSave(
    const std::shared_ptr<engine::Material>& material) {
    VELK_VehicleUpgrade_Neon* neon = Neon();
    neon->object().SetActive(true);
    neon->SetNeonMaterial(material);
    index = FindMaterialIndex(material);
}

void VELK_VehicleUpgrade_NeonManager::Upgrade(const std::shared_ptr<engine::Material>& material) {
    UpgradeWithoutSave(material);
    RefreshAndSave();
}

void VELK_VehicleUpgrade_NeonManager::Initialize() {
    VELK_VehicleUpgrade_Neon* neon = Neon();
    neon->SetNeonMaterial(neon_Null);
    VELK_CustomizationLoadout* loadout = Loadout();
    if (!loadout) return;
    index = CheckedIndex(loadout->neonIndex, neons.size(), "neon");
    if (index == -1) return;
    neon->object().SetActive(true);
    neon->SetNeonMaterial(neons[static_cast<std::size_t>(index)]);
}

void VELK_VehicleUpgrade_NeonManager::DisableAll() {
    VELK_VehicleUpgrade_Neon* neon = Neon();
    neon->SetNeonMaterial(neon_Null);
    neon->object().SetActive(false);
}

void VELK_VehicleUpgrade_NeonManager::EnableAll() {
    VELK_VehicleUpgrade_Neon* neon = Neon();
    neon->SetNeonMaterial(neon_Null);
    neon->object().SetActive(true);
}

void VELK_VehicleUpgrade_NeonManager::Restore() {
    index = -1;
    if (!neon_Null) return;
    VELK_VehicleUpgrade_Neon* neon = Neon();
    neon->SetNeonMaterial(neon_Null);
    neon->object().SetActive(false);
}

void VELK_VehicleUpgrade_NeonManager::RemapReferences(const engine::ReferenceMap& map) {
    VELK_UpgradeComponent::RemapReferences(map);
    map.Remap(_neon);
}
