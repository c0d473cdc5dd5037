#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

// Moves a vehicle that drives into it to the spawn point, stopped.
class VELK_Teleporter : public VELK_GenericComponent {
public:
    engine::Ref<engine::Transform> spawnPoint;

    // A vehicle's own trigger volumes (sensors) do not count.
    void OnTriggerEnter(engine::Collider& other) override;
};
