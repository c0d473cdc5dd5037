#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

// Flattens the tyres of the wheels that stand over it and asks the vehicle's damage for its
// dented look.
class VELK_SpikeStrip : public VELK_GenericComponent {
public:
    engine::Ref<engine::BoxCollider> col;

    void OnCreate() override;
    void OnTriggerStay(engine::Collider& other) override;
};
