#include "vehicle-framework/customization/VELK_VehicleUpgrade_SpoilerManager.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Spoiler.h"

void VELK_VehicleUpgrade_SpoilerManager::ShowAll(bool shown) {
    for (const engine::Ref<VELK_VehicleUpgrade_Spoiler>& spoiler : spoilers)
        if (spoiler) spoiler->object().SetActive(shown);
}

void VELK_VehicleUpgrade_SpoilerManager::Initialize() {
    if (spoilers.empty()) return;
    ShowAll(false);
    VELK_CustomizationLoadout* loadout = Loadout();
    if (!loadout) return;
    spoilerIndex = CheckedIndex(loadout->spoiler, spoilers.size(), "spoiler");
    if (spoilerIndex == -1) return;
    if (VELK_VehicleUpgrade_Spoiler* chosen = spoilers[spoilerIndex].Get())
        chosen->object().SetActive(true);
    if (!(loadout->paint == VELK_CustomizationLoadout::kNoPaint)) Paint(loadout->paint);
}

bool VELK_VehicleUpgrade_SpoilerManager::Choose(int index) {
    spoilerIndex = index;
    ShowAll(false);
    if (index == -1) return false;
    VELK_VehicleUpgrade_Spoiler* chosen =
        index >= 0 && static_cast<std::size_t>(index) < spoilers.size() ? spoilers[index].Get()
                                                                        : nullptr;
    if (chosen) chosen->object().SetActive(true);
    VELK_CustomizationLoadout* loadout = Loadout();
    if (loadout && !(loadout->paint == VELK_CustomizationLoadout::kNoPaint) && chosen &&
        chosen->bodyRenderer)
        Paint(loadout->paint);
    return true;
}

void VELK_VehicleUpgrade_SpoilerManager::Upgrade(int index) {
    if (spoilers.empty()) return;
    if (Choose(index)) RefreshAndSave();
}

void VELK_VehicleUpgrade_SpoilerManager::UpgradeWithoutSave(int index) {
    if (spoilers.empty()) return;
    Choose(index);
}

void VELK_VehicleUpgrade_SpoilerManager::Paint(const engine::Color& color) {
    if (spoilers.empty() || spoilerIndex == -1) return;
    for (const engine::Ref<VELK_VehicleUpgrade_Spoiler>& spoiler : spoilers)
        if (spoiler) spoiler->UpdatePaint(color);
}

void VELK_VehicleUpgrade_SpoilerManager::DisableAll() {
    ShowAll(false);
}

void VELK_VehicleUpgrade_SpoilerManager::EnableAll() {
    ShowAll(true);
}

void VELK_VehicleUpgrade_SpoilerManager::Restore() {
    spoilerIndex = -1;
    ShowAll(false);
}

void VELK_VehicleUpgrade_SpoilerManager::GetAllSpoilers() {
    spoilers.clear();
    for (VELK_VehicleUpgrade_Spoiler* spoiler :
         GetComponentsInChildren<VELK_VehicleUpgrade_Spoiler>(true))
        spoilers.emplace_back(spoiler);
}

void VELK_VehicleUpgrade_SpoilerManager::RemapReferences(const engine::ReferenceMap& map) {
    VELK_UpgradeComponent::RemapReferences(map);
    for (engine::Ref<VELK_VehicleUpgrade_Spoiler>& spoiler : spoilers) map.Remap(spoiler);
}
