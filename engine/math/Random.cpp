#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}

Random::Random(std::uint32_t seed) : engine_(seed) {}

int Random::Range(int min, int maxExclusive) {
    if (min >= maxExclusive) return min;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Draws past the last whole multiple of span are redrawn so every value is equally likely.
    const std::uint64_t draws = std::uint64_t{1} << 32;
    const std::uint64_t limit = draws - draws % span;
    std::uint64_t draw = engine_();
    while (draw >= limit) draw = engine_();
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    // Weighted this way both ends come out exactly.
    const double t = Value();
    return static_cast<float>(double{min} * (1.0 - t) + double{max} * t);
}

float Random::Value() {
    // 24 bits fit a float exactly, so both 0 and 1 can come out.
    return static_cast<float>(engine_() >> 8) / 16777215.0f;
}

Vector3 Random::InsideUnitSphere() {
    // The cube root spreads the radius so that volume, not radius, is uniform.
    return OnUnitSphere() * std::cbrt(Value());
}

Vector3 Random::OnUnitSphere() {
    // Height uniform in [-1, 1] and angle uniform is uniform on the sphere.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * kTwoPi;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(ring * std::cos(angle), ring * std::sin(angle), z);
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Value() * kTwoPi;
    const float radius = std::sqrt(Value());
    return Vector2(radius * std::cos(angle), radius * std::sin(angle));
}

Random& Random::Global() {
    static Random global;
    return global;
}

void Random::SetGlobalSeed(std::uint32_t seed) {
    Global() = Random(seed);
}

}  // namespace engine
