#include "vehicle-framework/ui/VELK_UI_Wheel.h"

#include "engine/core/MethodTable.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_WheelManager.h"
#include "vehicle-framework/ui/VELK_UICustomizationAccess.h"

void VELK_UI_Wheel::DeclareMethods(engine::MethodTable& table) {
    table.Add("OnClick", &VELK_UI_Wheel::OnClick);
}

void VELK_UI_Wheel::OnClick() {
    VELK_Customizer* customizer = VELK_UICustomizationAccess::PlayerCustomizer();
    VELK_VehicleUpgrade_WheelManager* manager = customizer ? customizer->WheelManager() : nullptr;
    if (manager) manager->UpdateWheel(wheelIndex);
}
