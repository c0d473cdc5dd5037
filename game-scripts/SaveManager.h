#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/store/JsonRecord.h"
#include "vehicle-framework/core/VELK_Singleton.h"

// The player's persistent state: progression and the owned vehicles, read from the save store
// when the manager comes into being (each scene has its own) and written back only by the calls
// that change it. It also hands out catalogue vehicles, takes money and adds experience.
class SaveManager : public VELK_Singleton<SaveManager> {
public:
    struct Progression {
        // Catalogue id of the vehicle the garage shows and the run spawns.
        std::int32_t selectedVehicle = 0;
        float money = 0.0f;
        float xp = 0.0f;
    };

    // Per axle: camber in degrees, suspension travel in metres and the sideways wheel offset in
    // the wheel part's sign (the opposite of the garage slider's).
    struct SuspensionData {
        float frontCampber = 0.0f;
        float rearCampber = 0.0f;
        float frontHeight = 0.0f;
        float rearHeight = 0.0f;
        float frontOffset = 0.0f;
        float rearOffset = 0.0f;
    };

    // One vehicle: a catalogue entry, an owned copy, or the record applied to a spawned vehicle.
    struct VehicleInfo {
        // Into the paint palette.
        std::int32_t color = 0;
        // Resource path of the vehicle's template.
        std::string Pathf;
        // Catalogue id.
        std::int32_t index = 0;
        // Kept with the record; nothing applies them to a vehicle.
        float Speed = 0.0f;
        float Acceleration = 0.0f;
        // None on a record saved without it: the template's geometry then stays.
        std::shared_ptr<SaveManager::SuspensionData> SuspensionData;
        // Engine torque, N·m.
        float Power = 0.0f;
        // Steering-help strength.
        float Steering = 0.0f;
        // Tyre friction peak.
        float Grip = 0.0f;
        // Body mass, kg.
        float Mass = 0.0f;
        // Suspension spring force.
        float Suspension = 0.0f;
        // Gear-shift time, s.
        float GearShiftDelay = 0.0f;
        float FinalGearRario = 0.0f;
    };

    // Money is a float in the store: above 2^24 it no longer counts whole units, so it is kept
    // within 0 and that.
    static constexpr float kMaxMoney = 16777216.0f;

    Progression PlayerProgression;
    // In the order obtained. Shared: the garage and the run hold these very records, so a change
    // made through them reaches the store with the next Save.
    std::vector<std::shared_ptr<VehicleInfo>> Vehicles;
    // The money after a successful TakeMoney.
    engine::Event<float> OnMoneyChanged;

    // Reads both keys; a first start (no owned vehicle) takes catalogue vehicle 0 and saves.
    void Load();
    // Writes "Progression" and "Vehicles" in one write of the store, so they always agree.
    void Save();
    void AddXP(float amount);
    // Adds earnings to the money, capped at kMaxMoney with a warning; nothing is saved.
    void AddMoney(float amount);
    // Pays when the money covers the amount; false and nothing changed otherwise.
    bool TakeMoney(float amount);
    // Appends a copy of catalogue entry i (free of charge), selects it and saves.
    void BuyVehicle(std::int32_t i);
    // The first owned record whose id is the selected one; none when no record carries it.
    std::shared_ptr<VehicleInfo> GetSelectedVehicle() const;

    void OnCreate() override;
};

ENGINE_JSON_RECORD(SaveManager::Progression, selectedVehicle, money, xp);
ENGINE_JSON_RECORD(SaveManager::SuspensionData, frontCampber, rearCampber, frontHeight, rearHeight,
                   frontOffset, rearOffset);
ENGINE_JSON_RECORD(SaveManager::VehicleInfo, color, Pathf, index, Speed, Acceleration,
                   SuspensionData, Power, Steering, Grip, Mass, Suspension, GearShiftDelay,
                   FinalGearRario);
