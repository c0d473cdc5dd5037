#include "vehicle-framework/ui/VELK_UI_Spoiler.h"

#include "engine/core/MethodTable.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SpoilerManager.h"
#include "vehicle-framework/ui/VELK_UICustomizationAccess.h"

void VELK_UI_Spoiler::DeclareMethods(engine::MethodTable& table) {
    table.Add("OnClick", &VELK_UI_Spoiler::OnClick);
}

void VELK_UI_Spoiler::OnClick() {
    VELK_Customizer* customizer = VELK_UICustomizationAccess::PlayerCustomizer();
    VELK_VehicleUpgrade_SpoilerManager* manager =
        customizer ? customizer->SpoilerManager() : nullptr;
    if (manager) manager->Upgrade(index);
}
