#include "game-scripts/SaveManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game-scripts/Global.h"

namespace {

constexpr const char* kProgressionKey = "Progression";
constexpr const char* kVehiclesKey = "Vehicles";

// A hand-edited save may hold any float.
void KeepMoneyInRange(float& money) {
    if (money >= 0.0f && money <= SaveManager::kMaxMoney) return;
    const float kept = std::isnan(money) ? 0.0f : std::clamp(money, 0.0f, SaveManager::kMaxMoney);
    engine::Log::Warning(fmt::format("Saved money {} is outside 0 to {}; using {}.", money,
                                     SaveManager::kMaxMoney, kept));
    money = kept;
}

}  // namespace

void SaveManager::OnCreate() {
    Load();
}

void SaveManager::Load() {
    PlayerProgression = engine::SaveStore::Load(kProgressionKey, Progression{});
    KeepMoneyInRange(PlayerProgression.money);
    Vehicles = engine::SaveStore::Load(kVehiclesKey, std::vector<std::shared_ptr<VehicleInfo>>{});
    if (Vehicles.empty()) BuyVehicle(0);
}

void SaveManager::Save() {
    // One write: a save interrupted half way must not leave a progression whose selection points
    // into a vehicle list that was never written.
    engine::SaveStore::Batch()
        .Put(kProgressionKey, PlayerProgression)
        .Put(kVehiclesKey, Vehicles)
        .Commit();
}

void SaveManager::AddXP(float amount) {
    PlayerProgression.xp += amount;
    Save();
}

void SaveManager::AddMoney(float amount) {
    if (!std::isfinite(amount) || amount <= 0.0f) return;
    const float room = kMaxMoney - PlayerProgression.money;
    if (amount > room) {
        engine::LogWarning(
            *this, fmt::format("Earnings of {} would take the money past {}; {} added.", amount,
                               kMaxMoney, std::max(room, 0.0f)));
        PlayerProgression.money = kMaxMoney;
        return;
    }
    PlayerProgression.money += amount;
}

bool SaveManager::TakeMoney(float amount) {
    if (!(amount <= PlayerProgression.money)) return false;
    PlayerProgression.money -= amount;
    Save();
    OnMoneyChanged.Raise(PlayerProgression.money);
    return true;
}

void SaveManager::BuyVehicle(std::int32_t i) {
    Global* global = Global::Instance();
    const ::VehicleCustomization* catalogue = global ? global->VehicleCustomization.get() : nullptr;
    const std::int32_t count =
        catalogue ? static_cast<std::int32_t>(catalogue->Vehicles.size()) : 0;
    if (i < 0 || i >= count) {
        engine::LogError(*this, "Invalid vehicle index.");
        return;
    }
    const VehicleInfo& entry = catalogue->Vehicles[static_cast<std::size_t>(i)];

    auto copy = std::make_shared<VehicleInfo>();
    copy->color = 0;
    copy->Pathf = entry.Pathf;
    copy->index = i;
    // Its own suspension record: the catalogue entry must never change through an owned copy.
    if (entry.SuspensionData)
        copy->SuspensionData = std::make_shared<SuspensionData>(*entry.SuspensionData);
    copy->Power = entry.Power;
    copy->Acceleration = entry.Acceleration;
    copy->GearShiftDelay = entry.GearShiftDelay;
    copy->FinalGearRario = entry.FinalGearRario;
    copy->Mass = entry.Mass;
    copy->Suspension = entry.Suspension;
    copy->Steering = entry.Steering;
    copy->Speed = entry.Speed;
    copy->Grip = entry.Grip;
    Vehicles.push_back(std::move(copy));

    PlayerProgression.selectedVehicle = entry.index;
    Save();
}

std::shared_ptr<SaveManager::VehicleInfo> SaveManager::GetSelectedVehicle() const {
    for (const std::shared_ptr<VehicleInfo>& vehicle : Vehicles) {
        if (vehicle && vehicle->index == PlayerProgression.selectedVehicle) return vehicle;
    }
    return nullptr;
}
