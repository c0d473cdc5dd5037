#include "vehicle-framework/customization/VELK_VehicleUpgrade_SirenManager.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Siren.h"

void VELK_VehicleUpgrade_SirenManager::ShowAll(bool shown) {
    for (const engine::Ref<VELK_VehicleUpgrade_Siren>& siren : sirens)
        if (siren) siren->object().SetActive(shown);
}

void VELK_VehicleUpgrade_SirenManager::Choose(int index) {
    sirenIndex = index;
    ShowAll(false);
    if (index >= 0 && static_cast<std::size_t>(index) < sirens.size() && sirens[index])
        sirens[index]->object().SetActive(true);
}

void VELK_VehicleUpgrade_SirenManager::Initialize() {
    if (sirens.empty()) return;
    ShowAll(false);
    VELK_CustomizationLoadout* loadout = Loadout();
    if (!loadout) return;
    Choose(CheckedIndex(loadout->siren, sirens.size(), "siren"));
}

void VELK_VehicleUpgrade_SirenManager::Upgrade(int index) {
    if (sirens.empty()) return;
    Choose(index);
    RefreshAndSave();
}

void VELK_VehicleUpgrade_SirenManager::UpgradeWithoutSave(int index) {
    if (sirens.empty()) return;
    Choose(index);
}

void VELK_VehicleUpgrade_SirenManager::DisableAll() {
    ShowAll(false);
}

void VELK_VehicleUpgrade_SirenManager::EnableAll() {
    ShowAll(true);
}

void VELK_VehicleUpgrade_SirenManager::Restore() {
    sirenIndex = -1;
    ShowAll(false);
}

void VELK_VehicleUpgrade_SirenManager::GetAllSirens() {
    sirens.clear();
    for (VELK_VehicleUpgrade_Siren* siren :
         GetComponentsInChildren<VELK_VehicleUpgrade_Siren>(true))
        sirens.emplace_back(siren);
}

void VELK_VehicleUpgrade_SirenManager::RemapReferences(const engine::ReferenceMap& map) {
    VELK_UpgradeComponent::RemapReferences(map);
    for (engine::Ref<VELK_VehicleUpgrade_Siren>& siren : sirens) map.Remap(siren);
}
