#include "vehicle-framework/customization/VELK_UpgradeComponent.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_UpgradeComponent::Initialize(VELK_CarController* connectedCarController) {
    VELK_Component::Initialize(connectedCarController);
}

VELK_Customizer* VELK_UpgradeComponent::CustomizerOrReport() {
    VELK_CarController* car = CarController();
    VELK_Customizer* customizer = car ? car->Customizer() : nullptr;
    if (!customizer) {
        engine::LogError(*this, fmt::format("Customizer component couldn't found on the {}!",
                                            car ? car->object().Name() : object().Name()));
    }
    return customizer;
}

VELK_CustomizationLoadout* VELK_UpgradeComponent::Loadout() {
    VELK_Customizer* customizer = CustomizerOrReport();
    return customizer ? &customizer->GetLoadout() : nullptr;
}

void VELK_UpgradeComponent::Save() {
    if (VELK_Customizer* customizer = CustomizerOrReport()) customizer->Save();
}

void VELK_UpgradeComponent::Load() {
    if (VELK_Customizer* customizer = CustomizerOrReport()) customizer->Load();
}

void VELK_UpgradeComponent::Refresh(engine::Component* component) {
    if (VELK_Customizer* customizer = CustomizerOrReport())
        static_cast<IVELK_LoadoutComponent&>(customizer->GetLoadout()).UpdateLoadout(component);
}

void VELK_UpgradeComponent::RefreshAndSave() {
    VELK_Customizer* customizer = CustomizerOrReport();
    if (!customizer) return;
    Refresh(this);
    if (customizer->autoSave) Save();
}

int VELK_UpgradeComponent::CheckedIndex(int index, std::size_t count, std::string_view what) {
    if (index == -1) return -1;
    if (index >= 0 && static_cast<std::size_t>(index) < count) return index;
    VELK_CarController* car = CarController();
    engine::LogWarning(
        *this,
        fmt::format("Loadout {} index {} is outside the {} of {}; none is shown.", what, index,
                    count == 1 ? std::string("1 entry") : fmt::format("{} entries", count),
                    car ? car->object().Name() : object().Name()));
    return -1;
}
