#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

// A zone that slows vehicles through their body's damping, the more the faster they go
// (damping 2 at 100 km/h). Each body gets its own damping back when it leaves.
class VELK_SpeedLimiter : public VELK_GenericComponent {
public:
    // The damping of the first body captured; -1 until one is.
    float defaultDrag = -1.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    struct Captured {
        engine::Ref<engine::Rigidbody> body;
        float drag = 0.0f;
        // The vehicle's colliders inside; the damping goes back when the last one leaves.
        int colliders = 0;
    };

    Captured* Find(const engine::Rigidbody& body);
    Captured& Capture(engine::Rigidbody& body);

    std::vector<Captured> captured_;
};
