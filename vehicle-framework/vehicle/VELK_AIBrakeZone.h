#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

class VELK_AI;

// A box trigger in which AI vehicles keep below a speed. A vehicle is inside once its root
// stands within the box.
class VELK_AIBrakeZone : public VELK_GenericComponent {
public:
    engine::Ref<engine::BoxCollider> trigger;
    // km/h.
    float targetSpeed = 50.0f;

    void OnCreate() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // The AI driver of the vehicle the collider belongs to; none for anything else.
    static VELK_AI* DriverOf(engine::Collider& collider);
};
