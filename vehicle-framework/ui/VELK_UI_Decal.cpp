/*
 * Passes this button's location and material to the player vehicle's decal manager. SetLocation
 * only stores the place; Upgrade applies it, and does nothing when the customizer or its decal
 * manager is missing.
 */
#include "vehicle-framework/ui/VELK_UI_Decal.h"

#include "engine/core/MethodTable.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_DecalManager.h"
#include "vehicle-framework/ui/VELK_UICustomizationAccess.h"

void VELK_UI_Decal::DeclareMethods(engine::MethodTable& table) {
    table.Add("Upgrade", &VELK_UI_Decal::Upgrade);
    table.Add("SetLocation", &VELK_UI_Decal::SetLocation);
}

void VELK_UI_Decal::Upgrade() {
    VELK_Customizer* customizer = VELK_UICustomizationAccess::PlayerCustomizer();
    VELK_VehicleUpgrade_DecalManager* decals = customizer ? customizer->DecalManager() : nullptr;
    if (decals) decals->Upgrade(location, material);
}
