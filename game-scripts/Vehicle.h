#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "game-scripts/SaveManager.h"

class VELK_CarController;
class VELK_WheelCollider;
namespace engine {
class WheelCollider;
}

// Sits on every drivable template next to its controller and turns a vehicle record into the
// framework's parts: paint, suspension geometry, grip, power, steering help, mass, springs,
// shift time and final drive. It also offers the garage's live suspension setters, copies the
// wheels' suspension back into the record, and swaps rims. A part the vehicle lacks is reported
// and its write skipped; the other writes still happen.
class Vehicle : public engine::Component {
public:
    // The body parts that take the paint.
    std::vector<engine::Ref<engine::MeshRenderer>> paintRenderers;
    // One holder per wheel; its first child is the rim.
    std::vector<engine::Ref<engine::Transform>> wheels;
    engine::Ref<VELK_CarController> velkVehicleController;
    // The record last applied: the very object handed in (as a rule an owned record), so a
    // change through it is a change of the owned record.
    std::shared_ptr<SaveManager::VehicleInfo> VehicleInfo;

    // Keeps the record and applies all of it.
    void SetVehicleInfo(std::shared_ptr<SaveManager::VehicleInfo> info);
    void ChangePaintColor(const engine::Color& color);
    void LoadSuspensionData();
    void SaveSuspensionData();
    // A car with a customizer applies its loadout over the record at every spawn, and the loadout
    // holds camber, suspension travel and spring force too: this writes the record's values into
    // it and stores it (when the customizer saves by itself), so a stored record is what the car
    // gets at its next spawn. Call it wherever the record is stored.
    void SyncLoadout();
    // Garage slider values: the wheel parts take the offset with the opposite sign.
    void SetFrontSuspensionOffset(float value);
    void SetRearSuspensionOffset(float value);
    void SetFrontSuspensionHeight(float height);
    void SetRearSuspensionHeight(float height);
    void SetWheelFrontTilt(float angle);
    void SetWheelBackTilt(float angle);
    void UpdateGrip(float value);
    void UpdatePower(float value);
    void UpdateSteering(float value);
    void UpdateMass(float value);
    void UpdateSuspension(float value);
    void UpdateGearShiftDelay(float value);
    void UpdateFinalGearRatio(float value);
    // Replaces the rim on every wheel holder; the rim is not part of the record.
    void ChangeWheel(std::int32_t rim);

    void OnCreate() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    enum class Corner { FrontLeft, FrontRight, RearLeft, RearRight };

    // Each logs what is missing; none then.
    VELK_CarController* Controller();
    VELK_WheelCollider* WheelPart(Corner corner);
    engine::WheelCollider* WheelColliderOf(Corner corner);
    void SetOffset(Corner left, Corner right, float offset);
    void SetHeight(Corner left, Corner right, float height);
    void SetCamber(Corner left, Corner right, float angle);
    void MissingPart(const std::string& part);
};
