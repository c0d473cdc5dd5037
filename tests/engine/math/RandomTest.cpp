#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using engine::Random;

std::vector<float> Draws(Random& random, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(random.Range(-5.0f, 5.0f));
    return values;
}

TEST(Random, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random other(43);
    std::vector<float> first = Draws(a, 20);
    EXPECT_EQ(first, Draws(b, 20));
    EXPECT_NE(first, Draws(other, 20));

    // The generator's first output for its standard default seed is fixed by the C++ standard.
    Random standard(5489);
    EXPECT_FLOAT_EQ(standard.Value(), static_cast<float>(3499211612u >> 8) / 16777215.0f);
}

TEST(Random, GlobalReseedRestartsTheSequence) {
    Random::SetGlobalSeed(7);
    std::vector<float> first = Draws(Random::Global(), 10);
    Random::SetGlobalSeed(7);
    EXPECT_EQ(first, Draws(Random::Global(), 10));
}

TEST(Random, IntegerRangeExcludesMax) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(random.Range(-1, 2));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        int wide = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(Random, FloatDrawsStayInTheirShapes) {
    Random random(3);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        float value = random.Value();
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        float ranged = random.Range(0.1f, 0.7f);
        EXPECT_GE(ranged, 0.1f);
        EXPECT_LE(ranged, 0.7f);
        EXPECT_NEAR(glm::length(random.OnUnitSphere()), 1.0f, 1e-5f);
        EXPECT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
        EXPECT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-6f);
    }
}

}  // namespace
