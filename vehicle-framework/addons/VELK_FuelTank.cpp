#include "vehicle-framework/addons/VELK_FuelTank.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

bool VELK_FuelTank::Usable() {
    if (fuelTankCapacityDefault > 0.0f) return true;
    if (!reported_)
        engine::LogError(
            *this,
            fmt::format(
                "{}: the fuel tank's full capacity is {}, it must be above 0. The fuel tank does "
                "nothing.",
                ToString(), fuelTankCapacityDefault));
    reported_ = true;
    return false;
}

void VELK_FuelTank::Refill() {
    if (!Usable()) return;
    fuelTankCapacity = fuelTankCapacityDefault;
}

void VELK_FuelTank::Refill(float amountOfFuel) {
    if (!Usable()) return;
    fuelTankCapacity += amountOfFuel * engine::Time::DeltaTime();
    if (fuelTankCapacity > fuelTankCapacityDefault) fuelTankCapacity = fuelTankCapacityDefault;
}

void VELK_FuelTank::OnStart() {
    fuelTankCapacityDefault = fuelTankCapacity;
    Usable();
}

void VELK_FuelTank::OnFrame() {
    if (!Usable()) return;
    fuelTankFillAmount = engine::Clamp(fuelTankCapacity / fuelTankCapacityDefault, 0.0f, 1.0f);
    VELK_CarController* car = CarController();
    VELK_Engine* enginePart = car ? car->Engine() : nullptr;
    if (enginePart && enginePart->engineRunning) {
        currentFuelConsumption =
            engine::Time::DeltaTime() * enginePart->engineRPM * fuelConsumption * 0.05f;
        fuelTankCapacity -= currentFuelConsumption * 0.00001f;
    }
    if (fuelTankCapacity < 0.0f) {
        fuelTankCapacity = 0.0f;
        if (stopEngine && enginePart) enginePart->engineRunning = false;
    }
}

void VELK_FuelTank::RegisterPart(VELK_CarController& carController) {
    if (VELK_OtherAddons* holder = VELK_OtherAddons::HolderFor(*this, carController))
        holder->_fuelTank = this;
}

void VELK_FuelTank::ResetPart() {
    Reload();
}
