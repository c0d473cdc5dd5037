#pragma once

#include "vehicle-framework/core/VELK_GenericComponent.h"

// Refuels, while it stays inside, a vehicle that carries a fuel tank and a damage part.
class VELK_GasStation : public VELK_GenericComponent {
public:
    // Litres per second.
    float refillSpeed = 1.0f;

    void OnTriggerStay(engine::Collider& other) override;
};
