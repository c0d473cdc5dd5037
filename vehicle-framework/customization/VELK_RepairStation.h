#pragma once

#include "vehicle-framework/core/VELK_GenericComponent.h"

// Asks the damage part of a vehicle that drives in for a repair.
class VELK_RepairStation : public VELK_GenericComponent {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
