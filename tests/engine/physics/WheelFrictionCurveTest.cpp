#include "engine/physics/WheelFrictionCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::WheelFrictionCurve;

struct CurveCase {
    const char* name;
    WheelFrictionCurve curve;
    float slip;
    float value;
};

constexpr WheelFrictionCurve kForward{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
constexpr WheelFrictionCurve kDrift{0.2f, 1.0f, 0.5f, 1.5f, 1.0f};

TEST(WheelFrictionCurveTest, EvaluatesTheRiseAndTheFall) {
    const CurveCase cases[] = {
        {"zero", kForward, 0.0f, 0.0f},
        {"rising quarter", kForward, 0.1f, 0.3671875f},
        {"rising half", kForward, 0.2f, 0.6875f},
        {"extremum", kForward, 0.4f, 1.0f},
        {"falling half", kForward, 0.6f, 0.75f},
        {"asymptote", kForward, 0.8f, 0.5f},
        {"beyond", kForward, 3.0f, 0.5f},
        {"negative slip", kForward, -0.2f, 0.6875f},
        {"stiffness zero", {0.4f, 1.0f, 0.8f, 0.5f, 0.0f}, 0.4f, 0.0f},
        {"stiffness scales", {0.4f, 1.0f, 0.8f, 0.5f, 1.5f}, 0.8f, 0.75f},
        {"asymptote above extremum, between", kDrift, 0.35f, 1.25f},
        {"asymptote above extremum, beyond", kDrift, 1.0f, 1.5f},
        {"asymptote before extremum", {0.4f, 1.0f, 0.3f, 0.5f, 1.0f}, 0.5f, 0.5f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.slip), c.value, 1e-5f) << c.name;
    }
}

TEST(WheelFrictionCurveTest, RisesWithAStiffnessAndMeetsTheFallFlat) {
    for (const WheelFrictionCurve& curve : {kForward, kDrift}) {
        // The tyre's stiffness at zero slip, which EvaluateOverSlip gives there too.
        const float slope =
            WheelFrictionCurve::kInitialSlope * curve.extremumValue / curve.extremumSlip;
        EXPECT_NEAR(curve.Evaluate(1e-3f) / 1e-3f, slope, 1e-3f * slope);
        EXPECT_NEAR(curve.EvaluateOverSlip(0.0f), slope, 1e-5f);
        for (float knot : {curve.extremumSlip, curve.asymptoteSlip}) {
            const float d = 1e-3f;
            EXPECT_NEAR(curve.Evaluate(knot + d), curve.Evaluate(knot), 1e-4f) << knot;
            if (knot > 0.0f) {
                EXPECT_NEAR(curve.Evaluate(knot - d), curve.Evaluate(knot), 1e-4f);
            }
        }
        float last = 0.0f;
        for (float s = 0.0f; s <= curve.extremumSlip; s += 0.01f) {
            EXPECT_GE(curve.Evaluate(s), last - 1e-6f);
            last = curve.Evaluate(s);
        }
    }
}

TEST(WheelFrictionCurveTest, SecantAndPeakFollowTheCurve) {
    for (float slip : {0.05f, 0.3f, 0.4f, 0.6f, 2.0f, -0.3f}) {
        EXPECT_NEAR(kForward.EvaluateOverSlip(slip) * std::fabs(slip), kForward.Evaluate(slip),
                    1e-5f)
            << slip;
    }
    EXPECT_FLOAT_EQ(kForward.Peak(), 1.0f);
    EXPECT_FLOAT_EQ(kDrift.Peak(), 1.5f);
    EXPECT_FLOAT_EQ((WheelFrictionCurve{0.4f, 1.0f, 0.8f, 0.5f, 0.0f}.EvaluateOverSlip(0.0f)),
                    0.0f);
}

}  // namespace
