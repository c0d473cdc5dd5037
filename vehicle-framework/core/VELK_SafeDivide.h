#pragma once

// numerator / denominator, or 0 when the denominator is 0. Settings the authoring ranges allow to
// be 0 (speeds, pressures, ratios) must not push NaN or infinity into the physics.
inline float VELK_SafeDivide(float numerator, float denominator) {
    return denominator == 0.0f ? 0.0f : numerator / denominator;
}
