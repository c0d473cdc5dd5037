#pragma once

namespace engine {

// A tyre's grip against its slip: from (0, 0) up to (extremumSlip, extremumValue), on to
// (asymptoteSlip, asymptoteValue), flat after; each piece a cubic with zero slope at its ends.
// The value is a friction coefficient: times the wheel's load it is the force available
// against the slip.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // The curve at |slip|, times stiffness (stiffness 0: no grip).
    float Evaluate(float slip) const;

    // The most the contact patch can hold at this slip. Below the extremum the patch sticks
    // rather than slides, so it can hold the extremum's grip; beyond it, the curve.
    float Grip(float slip) const;
};

}  // namespace engine
