#pragma once

#include <cstdint>
#include <random>

#include "engine/math/Types.h"

namespace engine {

// A seeded random source. The generator is std::mt19937, whose output the C++ standard fixes
// exactly; the mapping to ranges is our own (the standard distributions differ between library
// builds), so a seed gives the same values with every compiler.
class Random {
public:
    explicit Random(std::uint32_t seed = 0);

    // min included, maxExclusive excluded; min when min >= maxExclusive.
    int Range(int min, int maxExclusive);
    // Both ends included.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();

    // The process-wide source, for the main thread. The Runtime reseeds it when it is created.
    static Random& Global();
    static void SetGlobalSeed(std::uint32_t seed);

private:
    std::mt19937 engine_;
};

}  // namespace engine
