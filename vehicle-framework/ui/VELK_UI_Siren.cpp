#include "vehicle-framework/ui/VELK_UI_Siren.h"

#include "engine/core/MethodTable.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SirenManager.h"
#include "vehicle-framework/ui/VELK_UICustomizationAccess.h"

void VELK_UI_Siren::DeclareMethods(engine::MethodTable& table) {
    table.Add("Upgrade", &VELK_UI_Siren::Upgrade);
}

void VELK_UI_Siren::Upgrade() {
    VELK_Customizer* customizer = VELK_UICustomizationAccess::PlayerCustomizer();
    VELK_VehicleUpgrade_SirenManager* manager = customizer ? customizer->SirenManager() : nullptr;
    if (manager) manager->Upgrade(index);
}
