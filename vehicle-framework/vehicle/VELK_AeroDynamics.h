#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "vehicle-framework/core/VELK_Component.h"

namespace engine {
class Rigidbody;
}

// Puts the body's centre of mass at the "COM" marker, presses the vehicle down and holds it back
// with its speed, adds rolling resistance off the throttle, and turns the vehicle upright after
// it has lain on its side at low speed for a while. Acts only on the vehicle's body.
class VELK_AeroDynamics : public VELK_Component {
public:
    // Newtons per km/h.
    float downForce = 10.0f;
    float airResistance = 10.0f;
    float wheelResistance = 10.0f;
    // Set the centre of mass again every physics step (a marker that moves).
    bool dynamicCOM = false;
    bool autoReset = true;
    // Seconds of lying over before the reset.
    float autoResetTime = 3.0f;
    // Lying-over time so far; short episodes add up until a reset or a reload.
    float autoResetTimer = 0.0f;

    // The centre-of-mass marker: the direct child "COM", created at (0, -0.3, 0) when there is
    // none; looked up again once the one in use is destroyed.
    engine::Transform* COM();
    void SetCOM(engine::Transform* marker);

    void Reload();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void ApplyCenterOfMass();
    void CheckUpright(VELK_CarController& car, engine::Rigidbody& rigid);

    engine::Ref<engine::Transform> _COM;
};
