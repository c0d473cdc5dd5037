/*
 * Forwards OnClick, registered by name in the method table, to the Delete call of the player's
 * customizer; without a customizer the click does nothing.
 */
#include "vehicle-framework/ui/VELK_UI_DeleteCustomization.h"

#include "engine/core/MethodTable.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/ui/VELK_UICustomizationAccess.h"

void VELK_UI_DeleteCustomization::DeclareMethods(engine::MethodTable& table) {
    table.Add("OnClick", &VELK_UI_DeleteCustomization::OnClick);
}

void VELK_UI_DeleteCustomization::OnClick() {
    if (VELK_Customizer* customizer = VELK_UICustomizationAccess::PlayerCustomizer())
        customizer->Delete();
}
