#pragma once

#include "engine/math/Types.h"

// One frame's player input. The input manager refills one shared snapshot in place, and the
// player vehicle's input part holds that very object, so both see the same values.
class VELK_Inputs {
public:
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    // Positive to the right.
    float steerInput = 0.0f;
    float handbrakeInput = 0.0f;
    float clutchInput = 0.0f;
    float nosInput = 0.0f;
    // Pointer movement this frame.
    engine::Vector2 mouseInput{0.0f};

    VELK_Inputs() = default;
    VELK_Inputs(float throttleInput, float brakeInput, float steerInput, float handbrakeInput,
                float clutchInput, float nosInput, engine::Vector2 mouseInput);

    void Clear();
};
