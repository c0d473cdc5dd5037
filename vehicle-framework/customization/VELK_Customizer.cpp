#include "vehicle-framework/customization/VELK_Customizer.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/Preferences.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_CustomizationManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_DecalManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_NeonManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_PaintManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SirenManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SpoilerManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_UpgradeManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_WheelManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

template <class T>
T* Manager(engine::Ref<T>& cache, const engine::Component& owner) {
    if (!cache) cache = owner.GetComponentInChildren<T>(true);
    return cache.Get();
}

}  // namespace

VELK_VehicleUpgrade_PaintManager* VELK_Customizer::PaintManager() {
    return Manager(_paintManager, *this);
}
VELK_VehicleUpgrade_WheelManager* VELK_Customizer::WheelManager() {
    return Manager(_wheelManager, *this);
}
VELK_VehicleUpgrade_UpgradeManager* VELK_Customizer::UpgradeManager() {
    return Manager(_upgradeManager, *this);
}
VELK_VehicleUpgrade_SpoilerManager* VELK_Customizer::SpoilerManager() {
    return Manager(_spoilerManager, *this);
}
VELK_VehicleUpgrade_SirenManager* VELK_Customizer::SirenManager() {
    return Manager(_sirenManager, *this);
}
VELK_VehicleUpgrade_CustomizationManager* VELK_Customizer::CustomizationManager() {
    return Manager(_customizationManager, *this);
}
VELK_VehicleUpgrade_DecalManager* VELK_Customizer::DecalManager() {
    return Manager(_decalManager, *this);
}
VELK_VehicleUpgrade_NeonManager* VELK_Customizer::NeonManager() {
    return Manager(_neonManager, *this);
}

VELK_CustomizationLoadout& VELK_Customizer::GetLoadout() {
    if (!loadout) loadout = std::make_shared<VELK_CustomizationLoadout>();
    return *loadout;
}

void VELK_Customizer::Load() {
    if (!engine::Preferences::HasKey(saveFileName)) return;
    const std::string text = engine::Preferences::GetString(saveFileName);
    engine::JsonResult<VELK_CustomizationLoadout> parsed =
        engine::FromJson<VELK_CustomizationLoadout>(text);
    if (!parsed) {
        // The store is outside input: a damaged entry costs the loadout, never the vehicle.
        engine::LogWarning(
            *this,
            fmt::format(
                "The stored loadout \"{}\" could not be read ({}); the default loadout is used.",
                saveFileName, parsed.Error()));
        // The default is stored over it with the next change: keep the file as it was.
        engine::Preferences::KeepCopyOfUnreadable(saveFileName);
        loadout = std::make_shared<VELK_CustomizationLoadout>();
        return;
    }
    loadout = std::make_shared<VELK_CustomizationLoadout>(std::move(parsed.Value()));
    if (!loadout->customizationData)
        loadout->customizationData = std::make_shared<VELK_CustomizationData>();
}

void VELK_Customizer::Save() {
    engine::JsonResult<std::string> text = engine::ToJson(GetLoadout());
    if (!text) {
        engine::LogError(*this, fmt::format("The loadout \"{}\" could not be stored ({}).",
                                            saveFileName, text.Error()));
        return;
    }
    engine::Preferences::SetString(saveFileName, text.Value());
}

void VELK_Customizer::Initialize() {
    GetLoadout();
    if (auto* m = PaintManager()) m->Initialize();
    if (auto* m = WheelManager()) m->Initialize();
    if (auto* m = UpgradeManager()) m->Initialize();
    if (auto* m = SpoilerManager()) m->Initialize();
    if (auto* m = SirenManager()) m->Initialize();
    if (auto* m = CustomizationManager()) m->Initialize();
    if (auto* m = DecalManager()) m->Initialize();
    if (auto* m = NeonManager()) m->Initialize();
}

void VELK_Customizer::Delete() {
    if (engine::Preferences::HasKey(saveFileName)) engine::Preferences::DeleteKey(saveFileName);
    loadout = std::make_shared<VELK_CustomizationLoadout>();
    if (auto* m = PaintManager()) m->Restore();
    if (auto* m = WheelManager()) m->Restore();
    if (auto* m = UpgradeManager()) m->Restore();
    if (auto* m = SpoilerManager()) m->Restore();
    if (auto* m = SirenManager()) m->Restore();
    if (auto* m = CustomizationManager()) m->Restore();
    if (auto* m = DecalManager()) m->Restore();
    if (auto* m = NeonManager()) m->Restore();
}

void VELK_Customizer::HideAll() {
    if (auto* m = SpoilerManager()) m->DisableAll();
    if (auto* m = SirenManager()) m->DisableAll();
    if (auto* m = DecalManager()) m->DisableAll();
    if (auto* m = NeonManager()) m->DisableAll();
}

void VELK_Customizer::ShowAll() {
    if (auto* m = SpoilerManager()) m->EnableAll();
    if (auto* m = SirenManager()) m->EnableAll();
    if (auto* m = DecalManager()) m->EnableAll();
    if (auto* m = NeonManager()) m->EnableAll();
}

void VELK_Customizer::RegisterPart(VELK_CarController& carController) {
    carController._customizer = this;
}

void VELK_Customizer::ResetPart() {
    Reload();
}

void VELK_Customizer::OnCreate() {
    VELK_Component::OnCreate();
    if (autoLoadLoadout) Load();
    if (initializeMethod == InitializeMethod::AtCreation) Initialize();
}

void VELK_Customizer::OnEnable() {
    VELK_Component::OnEnable();
    if (initializeMethod == InitializeMethod::WhenEnabled) Initialize();
}

void VELK_Customizer::OnStart() {
    if (initializeMethod == InitializeMethod::WhenStarted) Initialize();
    if (initializeMethod == InitializeMethod::DelayedOnePhysicsStep)
        StartRoutine(InitializeAfterPhysicsStep());
}

engine::Routine VELK_Customizer::InitializeAfterPhysicsStep() {
    co_await engine::NextPhysicsStep();
    Initialize();
}

void VELK_Customizer::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(_paintManager);
    map.Remap(_wheelManager);
    map.Remap(_upgradeManager);
    map.Remap(_spoilerManager);
    map.Remap(_sirenManager);
    map.Remap(_customizationManager);
    map.Remap(_decalManager);
    map.Remap(_neonManager);
    // A copied vehicle gets a loadout of its own.
    if (loadout) {
        loadout = std::make_shared<VELK_CustomizationLoadout>(*loadout);
        if (loadout->customizationData)
            loadout->customizationData =
                std::make_shared<VELK_CustomizationData>(*loadout->customizationData);
    }
}

void VELK_Customizer::Reset() {
    if (auto* car = GetComponentInParent<VELK_CarController>(true))
        saveFileName = car->object().Name();
}
