#pragma once

#include "vehicle-framework/core/VELK_Component.h"

// Burns fuel while the engine runs, in proportion to its speed, and stops the engine when the
// tank runs dry. Gas stations refill it.
class VELK_FuelTank : public VELK_Component {
public:
    // Litres in the tank now.
    float fuelTankCapacity = 60.0f;
    // 0..1, for display.
    float fuelTankFillAmount = 1.0f;
    float fuelConsumption = 20.0f;
    // Worked out in the last frame, before its litre scale.
    float currentFuelConsumption = 0.0f;
    // The full tank, taken from fuelTankCapacity when the part starts.
    float fuelTankCapacityDefault = 60.0f;
    bool stopEngine = true;

    // To the full tank.
    void Refill();
    // amountOfFuel litres per second of the current time step, up to the full tank.
    void Refill(float amountOfFuel);
    void Reload() {}

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnStart() override;
    void OnFrame() override;

private:
    // A tank whose full amount is not positive has no meaning; it is reported once and left.
    bool Usable();
    bool reported_ = false;
};
