/*
 * Hands this button's material to the player vehicle's neon manager. Upgrade, registered by name
 * in the method table, reaches the manager through the customizer and does nothing when either is
 * missing.
 */
#include "vehicle-framework/ui/VELK_UI_Neon.h"

#include "engine/core/MethodTable.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_NeonManager.h"
#include "vehicle-framework/ui/VELK_UICustomizationAccess.h"

void VELK_UI_Neon::DeclareMethods(engine::MethodTable& table) {
    table.Add("Upgrade", &VELK_UI_Neon::Upgrade);
}

void VELK_UI_Neon::Upgrade() {
    VELK_Customizer* customizer = VELK_UICustomizationAccess::PlayerCustomizer();
    VELK_VehicleUpgrade_NeonManager* neons = customizer ? customizer->NeonManager() : nullptr;
    if (neons) neons->Upgrade(material);
}
