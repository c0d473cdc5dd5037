#include "vehicle-framework/customization/VELK_VehicleUpgrade_PaintManager.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Paint.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SpoilerManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_VehicleUpgrade_PaintManager::Initialize() {
    if (paints.empty()) return;
    VELK_CustomizationLoadout* loadout = Loadout();
    if (!loadout) return;
    color = loadout->paint;
    if (!(color == VELK_CustomizationLoadout::kNoPaint)) Paint(color);
    defaultColors.clear();
    for (const engine::Ref<VELK_VehicleUpgrade_Paint>& painter : paints)
        if (painter && painter->paintMaterial)
            defaultColors.push_back(painter->paintMaterial->GetColor(painter->id));
}

void VELK_VehicleUpgrade_PaintManager::PaintWithoutSave(const engine::Color& newColor) {
    if (paints.empty()) return;
    color = newColor;
    for (const engine::Ref<VELK_VehicleUpgrade_Paint>& painter : paints)
        if (painter) painter->UpdatePaint(newColor);
    VELK_CarController* car = CarController();
    VELK_Customizer* customizer = car ? car->Customizer() : nullptr;
    VELK_VehicleUpgrade_SpoilerManager* spoilers =
        customizer ? customizer->SpoilerManager() : nullptr;
    if (spoilers && !(newColor == VELK_CustomizationLoadout::kNoPaint)) spoilers->Paint(newColor);
}

void VELK_VehicleUpgrade_PaintManager::Paint(const engine::Color& newColor) {
    if (paints.empty()) return;
    PaintWithoutSave(newColor);
    RefreshAndSave();
}

void VELK_VehicleUpgrade_PaintManager::Restore() {
    if (VELK_CustomizationLoadout* loadout = Loadout()) color = loadout->paint;
    for (std::size_t i = 0; i < defaultColors.size() && i < paints.size(); ++i)
        if (VELK_VehicleUpgrade_Paint* painter = paints[i].Get())
            painter->UpdatePaint(defaultColors[i]);
}

void VELK_VehicleUpgrade_PaintManager::GetAllPainters() {
    paints.clear();
    for (VELK_VehicleUpgrade_Paint* painter :
         GetComponentsInChildren<VELK_VehicleUpgrade_Paint>(true))
        paints.emplace_back(painter);
}

void VELK_VehicleUpgrade_PaintManager::Reset() {
    GetAllPainters();
    if (!paints.empty()) return;
    engine::SceneObject* object = engine::SceneObject::Create("Paint_1");
    object->transform().SetParent(&transform(), false);
    object->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f),
                                                    engine::IdentityRotation());
    paints.emplace_back(object->AddComponent<VELK_VehicleUpgrade_Paint>());
}

void VELK_VehicleUpgrade_PaintManager::RemapReferences(const engine::ReferenceMap& map) {
    VELK_UpgradeComponent::RemapReferences(map);
    for (engine::Ref<VELK_VehicleUpgrade_Paint>& painter : paints) map.Remap(painter);
}
