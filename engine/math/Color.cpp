/*
 * Blends colours by component and compares them with a small tolerance, alpha included.
 */
#include "engine/math/Color.h"

#include "engine/math/Conventions.h"

namespace engine {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

bool operator==(const Color& lhs, const Color& rhs) {
    float dr = lhs.r - rhs.r;
    float dg = lhs.g - rhs.g;
    float db = lhs.b - rhs.b;
    float da = lhs.a - rhs.a;
    // A lone component may differ by just under 1e-5, whose square is 1e-10.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace engine
