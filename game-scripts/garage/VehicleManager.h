#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game-scripts/SaveManager.h"
#include "vehicle-framework/core/VELK_Singleton.h"

class Vehicle;

// Holds the vehicle shown on the garage stand and offers the garage's vehicle, paint, rim and
// suspension changes on it.
class VehicleManager : public VELK_Singleton<VehicleManager> {
public:
    engine::Ref<::Vehicle> Vehicle;
    engine::Ref<engine::Transform> spawnPoint;

    // Replaces whatever stands on the spawn point with the record's vehicle.
    void SpawnVehicle(std::shared_ptr<SaveManager::VehicleInfo> info);
    // Obtains catalogue vehicle i (free), selects it and applies it to the vehicle on the stand.
    void BuyVehicle(std::int32_t i);
    void BuyTestVehicle();
    // A preview: nothing is stored.
    void ChangeVehicleColor(std::int32_t i);
    void ChangeRim(std::int32_t i);
    void SetSuspensionOffset(bool front, float value);
    void SetSuspensionHeight(bool front, float value);
    void SetWheelTilt(bool front, float value);

    static void DeclareMethods(engine::MethodTable& table);

    void OnStart() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // The record the stand shows at start; repairs a selection that no owned record carries.
    std::shared_ptr<SaveManager::VehicleInfo> RecordToShow();
};
