#include "vehicle-framework/ui/VELK_UI_SetMobileController.h"

#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "vehicle-framework/core/VELK.h"

void VELK_UI_SetMobileController::DeclareMethods(engine::MethodTable& table) {
    table.Add("SetMobileController", &VELK_UI_SetMobileController::SetMobileController);
}

void VELK_UI_SetMobileController::OnEnable() {
    auto* dropdown = object().GetComponent<engine::Dropdown>();
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    if (!dropdown || !settings) return;
    const int value = static_cast<int>(settings->mobileController);
    if (value >= 0 && value <= 3) dropdown->SetValueWithoutNotify(value);
}

void VELK_UI_SetMobileController::SetMobileController(int index) {
    if (index < 0 || index > 3) return;
    VELK::SetMobileController(static_cast<VELK_Settings::MobileController>(index));
}
