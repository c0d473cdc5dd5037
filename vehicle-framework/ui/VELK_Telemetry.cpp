#include "vehicle-framework/ui/VELK_Telemetry.h"

#include <algorithm>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/ui/VELK_UIText.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

// Prefix and value joined with +=: "literal" + std::string trips a false -Wrestrict in GCC 12.
void Write(engine::Ref<engine::Text>& label, const char* prefix, const std::string& value = {}) {
    if (!label) return;
    std::string text = prefix;
    text += value;
    label->text = std::move(text);
}

}  // namespace

void VELK_Telemetry::OnFrame() {
    carController = VELK_SceneManager::Instance()->activePlayerVehicle;
    VELK_CarController* vehicle = carController.Get();
    if (!vehicle) return;

    const auto& wheels = vehicle->AllWheelColliders();
    const std::size_t rows = std::min({std::size_t{4}, wheels.size(), wheelInfos.size()});
    for (std::size_t i = 0; i < rows; ++i) {
        VELK_WheelCollider* w = wheels[i].Get();
        engine::WheelCollider* c = w ? w->WheelCollider() : nullptr;
        if (!c) continue;
        WheelInfo& row = wheelInfos[i];
        using T = VELK_UIText;
        Write(row.wheelName, "Name: ", c->object().Name());
        Write(row.RPM_Wheel, "RPM: ", T::F0(c->rpm()));
        Write(row.Torque_Wheel, "Torque: ", T::F0(c->motorTorque));
        Write(row.Brake_Wheel, "Brake: ", T::F0(c->brakeTorque));
        Write(row.Force_Wheel, "Force: ", T::F0(w->bumpForce));
        Write(row.Angle_Wheel, "Angle: ", T::F0(c->steerAngle));
        Write(row.Sideways_Wheel, "Slip_Sd: ", T::F2(w->wheelSlipAmountSideways));
        Write(row.Forward_Wheel, "Slip_Fwd: ", T::F2(w->wheelSlipAmountForward));
        // The last hit of a wheel in the air may name a collider gone since: read it only while
        // the wheel stands on it.
        if (w->wheelHit.collider)
            Write(row.GroundHit_Wheel,
                  "Hit: ", c->isGrounded() ? w->wheelHit.collider->object().Name() : std::string());
    }

    auto aid = [](bool engaged) { return std::string(engaged ? "Engaged" : "Not Engaged"); };
    if (VELK_Stability* stability = vehicle->Stability()) {
        Write(ABS, "ABS: ", aid(stability->ABSEngaged));
        Write(ESP, "ESP: ", aid(stability->ESPEngaged));
        Write(TCS, "TCS: ", aid(stability->TCSEngaged));
    } else {
        Write(ABS, "ABS: Not Equipped");
        Write(ESP, "ESP: Not Equipped");
        Write(TCS, "TCS: Not Equipped");
    }

    using T = VELK_UIText;
    Write(wheelSpeed, "Wheel Speed Average: ", T::F0(vehicle->wheelRPM2Speed));
    Write(physicalSpeed, "Physical Speed: ", T::F0(vehicle->speed));
    Write(engineRPM, "Engine RPM: ", T::F0(vehicle->engineRPM));
    Write(finalTorque, "Final Torque: ", T::F0(vehicle->producedDifferentialTorque));
    Write(gear, "Gear: ", T::Gear(*vehicle));
    Write(controllable, "Controllable: ", (vehicle->canControl ? "True" : "False"));
    Write(throttle_P, "Player Throttle: ", T::F2(vehicle->throttleInput_P));
    Write(steer_P, "Player Steer: ", T::F2(vehicle->steerInput_P));
    Write(brake_P, "Player Brake: ", T::F2(vehicle->brakeInput_P));
    Write(handbrake_P, "Player Handbrake: ", T::F2(vehicle->handbrakeInput_P));
    Write(clutch_P, "Player Clutch: ", T::F2(vehicle->clutchInput_P));
    Write(throttle_V, "Vehicle Throttle: ", T::F2(vehicle->throttleInput_V));
    Write(steer_V, "Vehicle Steer: ", T::F2(vehicle->steerInput_V));
    Write(brake_V, "Vehicle Brake: ", T::F2(vehicle->brakeInput_V));
    Write(handbrake_V, "Vehicle Handbrake: ", T::F2(vehicle->handbrakeInput_V));
    Write(clutch_V, "Vehicle Clutch: ", T::F2(vehicle->clutchInput_V));
}
