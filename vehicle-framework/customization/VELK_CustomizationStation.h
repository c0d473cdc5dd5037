#pragma once

#include "vehicle-framework/core/VELK_GenericComponent.h"

// Opens the dashboard's customization panel for a vehicle with a customizer that drives in.
class VELK_CustomizationStation : public VELK_GenericComponent {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
