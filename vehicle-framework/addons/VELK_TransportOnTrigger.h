#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

// A teleport zone: a vehicle that drives into this trigger volume is moved to the target point.
class VELK_TransportOnTrigger : public VELK_GenericComponent {
public:
    engine::Ref<engine::Transform> transportToHere;
    bool resetVelocity = true;
    // The vehicle takes the target's rotation; otherwise it keeps its own.
    bool resetRotation = true;

    void OnTriggerEnter(engine::Collider& other) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
