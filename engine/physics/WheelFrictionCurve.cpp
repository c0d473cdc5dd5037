#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Smooth(float from, float to, float t) {
    return from + (to - from) * t * t * (3.0f - 2.0f * t);
}

// The rising piece over t = slip / extremumSlip in [0, 1], divided by t: a cubic whose slope is
// kInitialSlope at 0 and 0 at 1, where it reaches 1.
float RiseOverT(float t) {
    constexpr float a = WheelFrictionCurve::kInitialSlope;
    return a + (3.0f - 2.0f * a) * t + (a - 2.0f) * t * t;
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    if (!(s > 0.0f)) return 0.0f;  // also NaN
    float value;
    if (s < extremumSlip) {
        const float t = s / extremumSlip;
        value = extremumValue * t * RiseOverT(t);
    } else if (s < asymptoteSlip) {
        value = Smooth(extremumValue, asymptoteValue,
                       (s - extremumSlip) / (asymptoteSlip - extremumSlip));
    } else {
        // A curve whose asymptote does not lie beyond its extremum has no falling piece.
        value = asymptoteSlip > extremumSlip || s > extremumSlip ? asymptoteValue : extremumValue;
    }
    return value * stiffness;
}

float WheelFrictionCurve::EvaluateOverSlip(float slip) const {
    const float s = std::fabs(slip);
    if (std::isnan(s)) return 0.0f;
    if (s < extremumSlip) {
        return extremumSlip > 0.0f
                   ? extremumValue * RiseOverT(s / extremumSlip) / extremumSlip * stiffness
                   : 0.0f;
    }
    return Evaluate(s) / s;
}

float WheelFrictionCurve::Peak() const {
    return std::max(extremumValue, asymptoteValue) * stiffness;
}

}  // namespace engine
