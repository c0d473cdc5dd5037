#include "vehicle-framework/customization/VELK_VehicleUpgrade_DecalManager.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Decal.h"

template <class F>
void VELK_VehicleUpgrade_DecalManager::ForEachLocation(F&& f) {
    f(decalFront, index_decalFront);
    f(decalBack, index_decalBack);
    f(decalLeft, index_decalLeft);
    f(decalRight, index_decalRight);
}

int VELK_VehicleUpgrade_DecalManager::FindMaterialIndex(
    const std::shared_ptr<engine::Material>& material) const {
    int found = -1;
    for (std::size_t i = 0; i < decals.size(); ++i)
        if (decals[i] && decals[i] == material) found = static_cast<int>(i);
    return found;
}

void VELK_VehicleUpgrade_DecalManager::UpgradeWithoutSave(
    int location, const std::shared_ptr<engine::Material>& material) {
    int at = 0;
    ForEachLocation([&](engine::Ref<VELK_VehicleUpgrade_Decal>& decal, int& index) {
        if (at++ != location) return;
        if (decal) {
            decal->object().SetActive(true);
            decal->SetDecal(material);
        }
        index = FindMaterialIndex(material);
    });
}

void VELK_VehicleUpgrade_DecalManager::Upgrade(int location,
                                               const std::shared_ptr<engine::Material>& material) {
    UpgradeWithoutSave(location, material);
    RefreshAndSave();
}

void VELK_VehicleUpgrade_DecalManager::BlankAll() {
    if (!decal_Null) return;
    ForEachLocation([&](engine::Ref<VELK_VehicleUpgrade_Decal>& decal, int&) {
        if (decal) decal->SetDecal(decal_Null);
    });
}

void VELK_VehicleUpgrade_DecalManager::ShowAll(bool shown) {
    ForEachLocation([&](engine::Ref<VELK_VehicleUpgrade_Decal>& decal, int&) {
        if (decal) decal->object().SetActive(shown);
    });
}

void VELK_VehicleUpgrade_DecalManager::Initialize() {
    BlankAll();
    VELK_CustomizationLoadout* loadout = Loadout();
    if (!loadout) return;
    index_decalFront = CheckedIndex(loadout->decalIndexFront, decals.size(), "front decal");
    index_decalBack = CheckedIndex(loadout->decalIndexBack, decals.size(), "back decal");
    index_decalLeft = CheckedIndex(loadout->decalIndexLeft, decals.size(), "left decal");
    index_decalRight = CheckedIndex(loadout->decalIndexRight, decals.size(), "right decal");
    ShowAll(false);
    if (decals.empty()) return;
    ForEachLocation([&](engine::Ref<VELK_VehicleUpgrade_Decal>& decal, int& index) {
        if (index == -1 || !decal) return;
        decal->object().SetActive(true);
        decal->SetDecal(decals[static_cast<std::size_t>(index)]);
    });
}

void VELK_VehicleUpgrade_DecalManager::DisableAll() {
    BlankAll();
    ShowAll(false);
}

void VELK_VehicleUpgrade_DecalManager::EnableAll() {
    BlankAll();
    ShowAll(true);
}

void VELK_VehicleUpgrade_DecalManager::Restore() {
    index_decalFront = index_decalBack = index_decalLeft = index_decalRight = -1;
    BlankAll();
    ShowAll(false);
}

void VELK_VehicleUpgrade_DecalManager::RemapReferences(const engine::ReferenceMap& map) {
    VELK_UpgradeComponent::RemapReferences(map);
    map.Remap(decalFront);
    map.Remap(decalBack);
    map.Remap(decalLeft);
    map.Remap(decalRight);
}
