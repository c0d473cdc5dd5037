#include "vehicle-framework/customization/VELK_VehicleUpgrade_UpgradeManager.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Brake.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Engine.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Handling.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Speed.h"

namespace {

template <class T>
T* Upgrade(engine::Ref<T>& cache, engine::Component& manager, const char* childName) {
    if (!cache) cache = manager.GetComponentInChildren<T>(true);
    if (!cache) {
        engine::SceneObject* child = engine::SceneObject::Create(childName);
        child->transform().SetParent(&manager.transform(), false);
        child->transform().SetLocalPosition(engine::Vector3(0.0f));
        child->transform().SetLocalRotation(engine::IdentityRotation());
        cache = child->AddComponent<T>();
    }
    return cache.Get();
}

template <class T, class Level, class SetLevel>
void RaiseByOne(T* upgrade, Level level, SetLevel setLevel) {
    (upgrade->*setLevel)((upgrade->*level)() + 1);
    upgrade->UpdateStats();
}

}  // namespace

VELK_VehicleUpgrade_Engine* VELK_VehicleUpgrade_UpgradeManager::Engine() {
    return Upgrade(engine, *this, "Engine");
}
VELK_VehicleUpgrade_Brake* VELK_VehicleUpgrade_UpgradeManager::Brake() {
    return Upgrade(brake, *this, "Brake");
}
VELK_VehicleUpgrade_Handling* VELK_VehicleUpgrade_UpgradeManager::Handling() {
    return Upgrade(handling, *this, "Handling");
}
VELK_VehicleUpgrade_Speed* VELK_VehicleUpgrade_UpgradeManager::Speed() {
    return Upgrade(speed, *this, "Speed");
}

int VELK_VehicleUpgrade_UpgradeManager::EngineLevel() {
    return Engine()->EngineLevel();
}
int VELK_VehicleUpgrade_UpgradeManager::HandlingLevel() {
    return Handling()->HandlingLevel();
}
int VELK_VehicleUpgrade_UpgradeManager::BrakeLevel() {
    return Brake()->BrakeLevel();
}
int VELK_VehicleUpgrade_UpgradeManager::SpeedLevel() {
    return Speed()->SpeedLevel();
}

void VELK_VehicleUpgrade_UpgradeManager::Initialize() {
    VELK_CustomizationLoadout* loadout = Loadout();
    if (!loadout) return;
    Engine()->SetEngineLevel(loadout->engineLevel);
    Engine()->Initialize();
    Brake()->SetBrakeLevel(loadout->brakeLevel);
    Brake()->Initialize();
    Handling()->SetHandlingLevel(loadout->handlingLevel);
    Handling()->Initialize();
    Speed()->SetSpeedLevel(loadout->speedLevel);
    Speed()->Initialize();
}

void VELK_VehicleUpgrade_UpgradeManager::UpgradeEngine() {
    if (Engine()->EngineLevel() > 4) return;
    RaiseByOne(Engine(), &VELK_VehicleUpgrade_Engine::EngineLevel,
               &VELK_VehicleUpgrade_Engine::SetEngineLevel);
    RefreshAndSave();
}

void VELK_VehicleUpgrade_UpgradeManager::UpgradeHandling() {
    if (Handling()->HandlingLevel() > 4) return;
    RaiseByOne(Handling(), &VELK_VehicleUpgrade_Handling::HandlingLevel,
               &VELK_VehicleUpgrade_Handling::SetHandlingLevel);
    RefreshAndSave();
}

void VELK_VehicleUpgrade_UpgradeManager::UpgradeBrake() {
    if (Brake()->BrakeLevel() > 4) return;
    RaiseByOne(Brake(), &VELK_VehicleUpgrade_Brake::BrakeLevel,
               &VELK_VehicleUpgrade_Brake::SetBrakeLevel);
    RefreshAndSave();
}

void VELK_VehicleUpgrade_UpgradeManager::UpgradeSpeed() {
    if (Speed()->SpeedLevel() > 4) return;
    RaiseByOne(Speed(), &VELK_VehicleUpgrade_Speed::SpeedLevel,
               &VELK_VehicleUpgrade_Speed::SetSpeedLevel);
    RefreshAndSave();
}

void VELK_VehicleUpgrade_UpgradeManager::UpgradeEngineWithoutSave(int level) {
    if (level > 4) return;
    Engine()->SetEngineLevel(level);
    Engine()->UpdateStats();
}

void VELK_VehicleUpgrade_UpgradeManager::UpgradeHandlingWithoutSave(int level) {
    if (level > 4) return;
    Handling()->SetHandlingLevel(level);
    Handling()->UpdateStats();
}

void VELK_VehicleUpgrade_UpgradeManager::UpgradeBrakeWithoutSave(int level) {
    if (level > 4) return;
    Brake()->SetBrakeLevel(level);
    Brake()->UpdateStats();
}

void VELK_VehicleUpgrade_UpgradeManager::UpgradeSpeedWithoutSave(int level) {
    if (level > 4) return;
    Speed()->SetSpeedLevel(level);
    Speed()->UpdateStats();
}

void VELK_VehicleUpgrade_UpgradeManager::Restore() {
    Engine()->Restore();
    Brake()->Restore();
    Handling()->Restore();
    Speed()->Restore();
}

void VELK_VehicleUpgrade_UpgradeManager::RemapReferences(const engine::ReferenceMap& map) {
    VELK_UpgradeComponent::RemapReferences(map);
    map.Remap(engine);
    map.Remap(brake);
    map.Remap(handling);
    map.Remap(speed);
}
