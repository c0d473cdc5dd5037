#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Conventions.h"

namespace {

using engine::Infinity;
using engine::Vector3;

// Worked by hand for T = 1, dt = 0.1: omega = 2, x = 0.2,
// k = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 1 / 1.22108 = 0.818947.
// From c = 0 to t = 10 with v = 0:
//   step 1: d = -10, q = (0 + 2 * -10) * 0.1 = -2, v = (0 + 4) k = 3.275789,
//           r = 10 + (-10 - 2) k = 0.172634.
//   step 2: d = -9.827366, q = (3.275789 - 19.654732) * 0.1 = -1.637894,
//           v = (3.275789 + 3.275789) k = 5.365396, r = 10 + (-9.827366 - 1.637894) k = 0.610558.
//   step 3: r = 1.212049, v = 6.590963.
// With M = 2: d = clamp(-10, -2, 2) = -2, t' = 2, q = -0.4, v = 0.8 k = 0.655158,
//   r = 2 - 2.4 k = 0.034527.
struct Step {
    float result;
    float velocity;
};

TEST(SmoothDamp, StepsMatchHandWorkedValues) {
    const Step expected[] = {
        {0.172634f, 3.275789f}, {0.610558f, 5.365396f}, {1.212049f, 6.590963f}};
    float current = 0.0f;
    float velocity = 0.0f;
    for (const Step& step : expected) {
        current = engine::SmoothDamp(current, 10.0f, velocity, 1.0f, Infinity, 0.1f);
        EXPECT_NEAR(current, step.result, 1e-5f);
        EXPECT_NEAR(velocity, step.velocity, 1e-5f);
    }

    velocity = 0.0f;
    EXPECT_NEAR(engine::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 2.0f, 0.1f), 0.034527f, 1e-5f);
    EXPECT_NEAR(velocity, 0.655158f, 1e-5f);
}

TEST(SmoothDamp, SnapsToTargetInsteadOfPassingIt) {
    struct Case {
        const char* name;
        float current;
        float target;
        float velocity;
        float smoothTime;
    };
    // 9.9 -> 10 at v = 5, T = 0.1: omega = 20, x = 2, k = 1 / 6.8, d = -0.1, q = 0.3,
    // r = 10 + 0.2 / 6.8 = 10.029 passes the target.
    const Case cases[] = {
        {"overshoot up", 9.9f, 10.0f, 5.0f, 0.1f},
        {"overshoot down", -9.9f, -10.0f, -5.0f, 0.1f},
        {"resting on target", 10.0f, 10.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        float velocity = c.velocity;
        EXPECT_EQ(engine::SmoothDamp(c.current, c.target, velocity, c.smoothTime, Infinity, 0.1f),
                  c.target)
            << c.name;
        EXPECT_EQ(velocity, 0.0f) << c.name;
    }

    // A zero smoothing time is raised to 0.0001 s: all but there in one step, no division by zero.
    float velocity = 0.0f;
    EXPECT_NEAR(engine::SmoothDamp(0.0f, 10.0f, velocity, 0.0f, Infinity, 0.1f), 10.0f, 1e-4f);
}

TEST(SmoothDamp, ZeroTimeStepHoldsStill) {
    float velocity = 3.0f;
    EXPECT_EQ(engine::SmoothDamp(2.0f, 10.0f, velocity, 1.0f, Infinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
    Vector3 vectorVelocity(3.0f, 0.0f, 0.0f);
    Vector3 held = engine::SmoothDamp(Vector3(2.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f),
                                      vectorVelocity, 1.0f, Infinity, 0.0f);
    EXPECT_EQ(held, Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(vectorVelocity, Vector3(3.0f, 0.0f, 0.0f));
}

TEST(SmoothDamp, VectorFollowsTheScalarAlongItsPath) {
    // Along a straight path the vector form is the scalar form on the distance, the speed limit
    // bounding the length of the change rather than each axis.
    const Vector3 direction(0.6f, 0.8f, 0.0f);
    for (float maxSpeed : {Infinity, 2.0f}) {
        Vector3 current(0.0f);
        Vector3 velocity(0.0f);
        float distance = 0.0f;
        float speed = 0.0f;
        for (int step = 0; step < 3; ++step) {
            current =
                engine::SmoothDamp(current, direction * 50.0f, velocity, 1.0f, maxSpeed, 0.1f);
            distance = engine::SmoothDamp(distance, 50.0f, speed, 1.0f, maxSpeed, 0.1f);
            EXPECT_NEAR(current.x, direction.x * distance, 1e-4f);
            EXPECT_NEAR(current.y, direction.y * distance, 1e-4f);
            EXPECT_NEAR(velocity.y, direction.y * speed, 1e-4f);
        }
    }

    Vector3 velocity(5.0f, 0.0f, 0.0f);
    Vector3 snapped = engine::SmoothDamp(Vector3(9.9f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f),
                                         velocity, 0.1f, Infinity, 0.1f);
    EXPECT_EQ(snapped, Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(velocity, Vector3(0.0f));
}

TEST(SmoothDamp, AngleTakesTheShorterWayRound) {
    float angleVelocity = 0.0f;
    float plainVelocity = 0.0f;
    float angle = engine::SmoothDampAngle(350.0f, 10.0f, angleVelocity, 1.0f, Infinity, 0.1f);
    float plain = engine::SmoothDamp(350.0f, 370.0f, plainVelocity, 1.0f, Infinity, 0.1f);
    EXPECT_GT(angle, 350.0f);
    EXPECT_FLOAT_EQ(angle, plain);
    EXPECT_FLOAT_EQ(angleVelocity, plainVelocity);
}

}  // namespace
