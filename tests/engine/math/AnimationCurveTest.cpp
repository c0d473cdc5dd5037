#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, Evaluate) {
    // Unused tangents are wild so that reading the wrong one shows.
    const AnimationCurve smooth({{0, 0, 99, 0}, {1, 1, 0, -99}});
    const AnimationCurve leaving({{0, 0, 99, 2}, {2, 0, 0, 99}});
    const AnimationCurve arriving({{0, 0, 99, 0}, {2, 0, 2, 99}});
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    const AnimationCurve flat = AnimationCurve::Constant(0, 5, 3);
    const AnimationCurve one({{1, 7, 5, 5}});
    const AnimationCurve empty;
    struct Case {
        const char* name;
        const AnimationCurve& curve;
        float time;
        float expected;
    };
    // Hermite: h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2,
    // tangents times the interval.
    const Case cases[] = {
        {"smooth middle", smooth, 0.5f, 0.5f},
        {"smooth quarter", smooth, 0.25f, 0.15625f},  // h01(0.25) = 0.15625
        {"smooth at key", smooth, 1.0f, 1.0f},
        {"before first key", smooth, -3.0f, 0.0f},
        {"after last key", smooth, 4.0f, 1.0f},
        {"left out tangent", leaving, 1.0f, 0.5f},    // h10(0.5) * 2 * 2 = 0.125 * 4
        {"right in tangent", arriving, 1.0f, -0.5f},  // h11(0.5) * 2 * 2 = -0.125 * 4
        {"linear", line, 0.5f, 1.0f},
        {"linear end", line, 2.0f, 4.0f},
        {"constant", flat, 2.5f, 3.0f},
        {"one key before", one, -10.0f, 7.0f},
        {"one key after", one, 10.0f, 7.0f},
        {"empty", empty, 1.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.curve.Evaluate(c.time), c.expected) << c.name;
}

TEST(AnimationCurve, KeysStaySortedAndUniqueInTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey({2, 20}), 0);
    EXPECT_EQ(curve.AddKey({0, 0}), 0);
    EXPECT_EQ(curve.AddKey({1, 10}), 1);
    EXPECT_EQ(curve.AddKey({1, 99}), -1);
    EXPECT_EQ(curve.AddKey({std::numeric_limits<float>::quiet_NaN(), 5}), -1);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.Keys()[1].value, 10.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[2].time, 2.0f);

    const AnimationCurve built({{3, 30}, {1, 10}, {1, 11}, {2, 20}});
    ASSERT_EQ(built.Length(), 3);
    EXPECT_FLOAT_EQ(built.Keys()[0].value, 10.0f);
    EXPECT_FLOAT_EQ(built.Keys()[2].time, 3.0f);
}

TEST(AnimationCurve, DegenerateInputsStayFinite) {
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Length(), 1);
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve stepped({{0, 1, 0, inf}, {1, 2, 0, 0}});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.5f), 1.0f);
    EXPECT_TRUE(std::isnan(stepped.Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
