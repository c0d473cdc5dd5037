#pragma once

#include "engine/core/Component.h"

// The player car's health: every contact of the body that begins at 10 km/h or more (the run's
// thresholds) costs some.
class CarDamage : public engine::Component {
public:
    // Within 0 and 100.
    float health = 100.0f;

    void ApplyDamage(float amount);

    void OnContactBegin(const engine::Contact& contact) override;
};
