#include "vehicle-framework/ui/VELK_UI_Upgrade.h"

#include <string>

#include "engine/core/MethodTable.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_UpgradeManager.h"
#include "vehicle-framework/ui/VELK_UICustomizationAccess.h"

namespace {

VELK_VehicleUpgrade_UpgradeManager* Upgrades() {
    VELK_Customizer* customizer = VELK_UICustomizationAccess::PlayerCustomizer();
    return customizer ? customizer->UpgradeManager() : nullptr;
}

}  // namespace

void VELK_UI_Upgrade::DeclareMethods(engine::MethodTable& table) {
    table.Add("OnClick", &VELK_UI_Upgrade::OnClick);
}

void VELK_UI_Upgrade::OnEnable() {
    if (levelText) ShowLevel();
}

void VELK_UI_Upgrade::OnClick() {
    VELK_VehicleUpgrade_UpgradeManager* upgrades = Upgrades();
    if (!upgrades) return;
    switch (upgradeClass) {
        case UpgradeClass::Engine:
            upgrades->UpgradeEngine();
            break;
        case UpgradeClass::Handling:
            upgrades->UpgradeHandling();
            break;
        case UpgradeClass::Brake:
            upgrades->UpgradeBrake();
            break;
        case UpgradeClass::Speed:
            upgrades->UpgradeSpeed();
            break;
    }
    ShowLevel();
}

void VELK_UI_Upgrade::ShowLevel() {
    VELK_VehicleUpgrade_UpgradeManager* upgrades = Upgrades();
    if (!upgrades || !levelText) return;
    int level = 0;
    switch (upgradeClass) {
        case UpgradeClass::Engine:
            level = upgrades->EngineLevel();
            break;
        case UpgradeClass::Handling:
            level = upgrades->HandlingLevel();
            break;
        case UpgradeClass::Brake:
            level = upgrades->BrakeLevel();
            break;
        case UpgradeClass::Speed:
            level = upgrades->SpeedLevel();
            break;
    }
    levelText->text = std::to_string(level);
}
