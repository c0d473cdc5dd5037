#pragma once

namespace engine {

// A tyre's grip against its slip (the wheel collider's slip units, see WheelSolver): from (0, 0)
// up to (extremumSlip, extremumValue), on to (asymptoteSlip, asymptoteValue), flat after. The
// rising piece starts at a slope of 1.5 extremumValue / extremumSlip (the tyre's cornering
// stiffness) and levels off at the extremum; the falling piece is a cubic with zero slope at both
// ends. The value is a friction coefficient: times the wheel's load it is the force the tyre
// gives at that slip.
struct WheelFrictionCurve {
    // Slope of the rising piece at zero slip, in units of extremumValue / extremumSlip.
    static constexpr float kInitialSlope = 1.5f;

    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // The curve at |slip|, times stiffness (stiffness 0: no grip).
    float Evaluate(float slip) const;
    // Evaluate(slip) / |slip|, finite at zero slip (the rising slope there).
    float EvaluateOverSlip(float slip) const;
    // The most the curve gives anywhere, times stiffness.
    float Peak() const;
};

}  // namespace engine
