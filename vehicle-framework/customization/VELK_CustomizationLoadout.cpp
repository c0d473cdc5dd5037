#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"

#include "vehicle-framework/customization/VELK_VehicleUpgrade_CustomizationManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_DecalManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_NeonManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_PaintManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SirenManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SpoilerManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_UpgradeManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_WheelManager.h"

void VELK_CustomizationLoadout::UpdateLoadout(engine::Component* component) {
    if (!component) return;
    if (auto* wheels = dynamic_cast<VELK_VehicleUpgrade_WheelManager*>(component)) {
        wheel = wheels->wheelIndex;
    } else if (auto* upgrades = dynamic_cast<VELK_VehicleUpgrade_UpgradeManager*>(component)) {
        engineLevel = upgrades->EngineLevel();
        brakeLevel = upgrades->BrakeLevel();
        handlingLevel = upgrades->HandlingLevel();
        speedLevel = upgrades->SpeedLevel();
    } else if (auto* paints = dynamic_cast<VELK_VehicleUpgrade_PaintManager*>(component)) {
        paint = paints->color;
    } else if (auto* spoilers = dynamic_cast<VELK_VehicleUpgrade_SpoilerManager*>(component)) {
        spoiler = spoilers->spoilerIndex;
    } else if (auto* sirens = dynamic_cast<VELK_VehicleUpgrade_SirenManager*>(component)) {
        siren = sirens->sirenIndex;
    } else if (auto* tuning = dynamic_cast<VELK_VehicleUpgrade_CustomizationManager*>(component)) {
        customizationData = tuning->customizationData;
    } else if (auto* decals = dynamic_cast<VELK_VehicleUpgrade_DecalManager*>(component)) {
        decalIndexFront = decals->index_decalFront;
        decalIndexBack = decals->index_decalBack;
        decalIndexLeft = decals->index_decalLeft;
        decalIndexRight = decals->index_decalRight;
    } else if (auto* neon = dynamic_cast<VELK_VehicleUpgrade_NeonManager*>(component)) {
        neonIndex = neon->index;
    }
}
