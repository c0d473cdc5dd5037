#include "game-scripts/garage/VehicleManager.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/ReferenceMap.h"
#include "game-scripts/Global.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/VehicleSpawner.h"

void VehicleManager::DeclareMethods(engine::MethodTable& table) {
    table.Add("BuyVehicle", &VehicleManager::BuyVehicle);
    table.Add("BuyTestVehicle", &VehicleManager::BuyTestVehicle);
    table.Add("ChangeVehicleColor", &VehicleManager::ChangeVehicleColor);
    table.Add("ChangeRim", &VehicleManager::ChangeRim);
}

void VehicleManager::OnStart() {
    if (std::shared_ptr<SaveManager::VehicleInfo> record = RecordToShow()) SpawnVehicle(record);
}

std::shared_ptr<SaveManager::VehicleInfo> VehicleManager::RecordToShow() {
    SaveManager* save = SaveManager::Instance();
    if (!save->Vehicles.empty()) {
        if (std::shared_ptr<SaveManager::VehicleInfo> selected = save->GetSelectedVehicle())
            return selected;
        // A hand-edited save can select an id no record carries: show the first owned car, and
        // make the selection say so, as the run does, so purchases land on the car shown.
        for (const std::shared_ptr<SaveManager::VehicleInfo>& record : save->Vehicles) {
            if (!record) continue;
            engine::LogWarning(
                *this,
                fmt::format(
                    "No owned vehicle has the selected id {}; showing owned vehicle {} instead.",
                    save->PlayerProgression.selectedVehicle, record->index));
            save->PlayerProgression.selectedVehicle = record->index;
            save->Save();
            return record;
        }
    }
    engine::LogError(*this, "No vehicles found in SaveManager.");
    Global* global = Global::Instance();
    const std::shared_ptr<::VehicleCustomization>& catalogue = global->VehicleCustomization;
    if (!catalogue || catalogue->Vehicles.empty()) {
        engine::LogError(*this, "The vehicle catalogue is empty; the garage shows no vehicle.");
        return nullptr;
    }
    // The catalogue entry itself, not a copy; it shares the asset's lifetime.
    return std::shared_ptr<SaveManager::VehicleInfo>(catalogue, &catalogue->Vehicles.front());
}

void VehicleManager::SpawnVehicle(std::shared_ptr<SaveManager::VehicleInfo> info) {
    if (!info) {
        engine::LogError(*this, "VehicleInfo is null.");
        return;
    }
    if (!spawnPoint) {
        engine::LogError(*this, "VehicleManager has no spawn point.");
        return;
    }
    Vehicle = VehicleSpawner::Spawn(info, *spawnPoint);
}

void VehicleManager::BuyVehicle(std::int32_t i) {
    SaveManager* save = SaveManager::Instance();
    Global* global = Global::Instance();
    const ::VehicleCustomization* catalogue = global->VehicleCustomization.get();
    if (!catalogue || i < 0 || static_cast<std::size_t>(i) >= catalogue->Vehicles.size()) {
        engine::LogError(*this, "Invalid vehicle index.");
        return;
    }
    const std::int32_t id = catalogue->Vehicles[static_cast<std::size_t>(i)].index;

    // Obtaining a car already owned selects the owned record: a second copy would be shown and
    // paid into while the run keeps driving the first.
    std::shared_ptr<SaveManager::VehicleInfo> record;
    for (const std::shared_ptr<SaveManager::VehicleInfo>& owned : save->Vehicles)
        if (owned && owned->index == i) {
            record = owned;
            break;
        }
    if (record) {
        if (::Vehicle* shown = Vehicle.Get()) shown->SetVehicleInfo(record);
        save->PlayerProgression.selectedVehicle = id;
        save->Save();
        return;
    }
    // The save manager's own copy, append, selection and save.
    save->BuyVehicle(i);
    if (::Vehicle* shown = Vehicle.Get()) shown->SetVehicleInfo(save->Vehicles.back());
}

void VehicleManager::BuyTestVehicle() {
    BuyVehicle(0);
}

void VehicleManager::ChangeVehicleColor(std::int32_t i) {
    ::Vehicle* shown = Vehicle.Get();
    if (!shown) return;
    const ::VehicleCustomization* customization = Global::Instance()->VehicleCustomization.get();
    if (!customization || i < 0 || static_cast<std::size_t>(i) >= customization->colors.size()) {
        engine::LogError(*this, fmt::format("Invalid colour index {}.", i));
        return;
    }
    shown->ChangePaintColor(customization->colors[static_cast<std::size_t>(i)]);
}

void VehicleManager::ChangeRim(std::int32_t i) {
    if (::Vehicle* shown = Vehicle.Get()) shown->ChangeWheel(i);
}

void VehicleManager::SetSuspensionOffset(bool front, float value) {
    ::Vehicle* shown = Vehicle.Get();
    if (!shown) return;
    if (front)
        shown->SetFrontSuspensionOffset(value);
    else
        shown->SetRearSuspensionOffset(value);
}

void VehicleManager::SetSuspensionHeight(bool front, float value) {
    ::Vehicle* shown = Vehicle.Get();
    if (!shown) return;
    if (front)
        shown->SetFrontSuspensionHeight(value);
    else
        shown->SetRearSuspensionHeight(value);
}

void VehicleManager::SetWheelTilt(bool front, float value) {
    ::Vehicle* shown = Vehicle.Get();
    if (!shown) return;
    if (front)
        shown->SetWheelFrontTilt(value);
    else
        shown->SetWheelBackTilt(value);
}

void VehicleManager::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(Vehicle);
    map.Remap(spawnPoint);
}
