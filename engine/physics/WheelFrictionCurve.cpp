#include "engine/physics/WheelFrictionCurve.h"

#include <cmath>

namespace engine {

namespace {

float Smooth(float from, float to, float t) {
    return from + (to - from) * t * t * (3.0f - 2.0f * t);
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    if (!(s > 0.0f)) return 0.0f;  // also NaN
    float value;
    if (s < extremumSlip) {
        value = Smooth(0.0f, extremumValue, s / extremumSlip);
    } else if (s < asymptoteSlip) {
        value = Smooth(extremumValue, asymptoteValue,
                       (s - extremumSlip) / (asymptoteSlip - extremumSlip));
    } else {
        // A curve whose asymptote does not lie beyond its extremum has no falling piece.
        value = asymptoteSlip > extremumSlip || s > extremumSlip ? asymptoteValue : extremumValue;
    }
    return value * stiffness;
}

float WheelFrictionCurve::Grip(float slip) const {
    const float s = std::fabs(slip);
    return Evaluate(std::isfinite(s) && s > extremumSlip ? s : extremumSlip);
}

}  // namespace engine
