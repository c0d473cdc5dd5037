#include "engine/math/Conventions.h"
#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/euler_angles.hpp>
#include <string>

namespace {

using engine::Quaternion;
using engine::Vector3;

const Vector3 kRight(1.0f, 0.0f, 0.0f);
const Vector3 kUp(0.0f, 1.0f, 0.0f);
const Vector3 kForward(0.0f, 0.0f, 1.0f);

// Same turn, compared through what it does to the axes (q and -q are the same rotation).
void ExpectSameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-5f) {
    for (Vector3 axis : {kRight, kUp, kForward})
        testing_support::ExpectVectorNear(actual * axis, expected * axis, tolerance);
}

TEST(Conventions, KnownRotations) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight},   // yaw turns +z towards +x
        {{0, 90, 0}, kRight, -kForward},  //
        {{90, 0, 0}, kForward, -kUp},     // positive pitch tilts the nose down
        {{90, 0, 0}, kUp, kForward},      //
        {{-90, 0, 0}, kForward, kUp},     //
        {{0, 0, 90}, kRight, kUp},        // roll turns +x towards +y
        {{0, 0, 90}, kUp, -kRight},       //
        {{0, 180, 0}, kForward, -kForward},
        // Roll first, then pitch, then yaw: +x rolls to +y, pitches to +z, yaws to +x.
        {{90, 90, 90}, kRight, kRight},
        {{90, 90, 90}, kForward, -kUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        testing_support::ExpectVectorNear(engine::Rotate(engine::Euler(c.euler), c.input),
                                          c.expected);
    }
}

TEST(Conventions, EulerMatchesYxzMatrixAndAxisTurns) {
    const Vector3 angles[] = {{30, 45, 60}, {-10, 200, 75}, {89, -33, 12}, {170, 10, -100}};
    for (Vector3 a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << " " << a.y << " " << a.z);
        Quaternion q = engine::Euler(a);
        glm::mat4 m = glm::eulerAngleYXZ(glm::radians(a.y), glm::radians(a.x), glm::radians(a.z));
        for (Vector3 axis : {kRight, kUp, kForward})
            testing_support::ExpectVectorNear(q * axis, Vector3(m * glm::vec4(axis, 0.0f)));
        ExpectSameRotation(q, engine::AngleAxis(a.y, kUp) * engine::AngleAxis(a.x, kRight) *
                                  engine::AngleAxis(a.z, kForward));
    }
}

TEST(Conventions, EulerAnglesReadBackInRange) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, -45, -10}, {330, 315, 350}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 720.5f, 0}, {0, 0.5f, 0}},
        {{-89, 200, 300}, {271, 200, 300}},
        {{0, -1e-6f, 0}, {0, 0, 0}},  // a hair below 360 must not read as 360
        // Straight up or down: roll reads 0 and yaw takes the whole turn.
        {{90, 30, 0}, {90, 30, 0}},
        {{-90, 30, 0}, {270, 30, 0}},
        {{90, 0, 40}, {90, 320, 0}},
        {{-90, 0, 40}, {270, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "input " << c.input.x << " " << c.input.y << " " << c.input.z);
        Vector3 read = engine::EulerAngles(engine::Euler(c.input));
        testing_support::ExpectVectorNear(read, c.expected, 2e-3f);
        ExpectSameRotation(engine::Euler(read), engine::Euler(c.input));
    }
}

TEST(Conventions, EulerAnglesRebuildEveryRotationOnAGrid) {
    for (float pitch = -180.0f; pitch <= 180.0f; pitch += 15.0f) {
        for (float yaw = -180.0f; yaw <= 180.0f; yaw += 45.0f) {
            for (float roll = -180.0f; roll <= 180.0f; roll += 45.0f) {
                Vector3 input(pitch, yaw, roll);
                Vector3 read = engine::EulerAngles(engine::Euler(input));
                SCOPED_TRACE(testing::Message() << pitch << " " << yaw << " " << roll);
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(read[i], 0.0f);
                    EXPECT_LT(read[i], 360.0f);
                }
                ExpectSameRotation(engine::Euler(read), engine::Euler(input), 1e-4f);
            }
        }
    }
}

TEST(Conventions, LookRotation) {
    struct Case {
        std::string name;
        Vector3 forward;
        Vector3 up;
        Vector3 expectedForward;
        Vector3 expectedUp;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"ahead", kForward, kUp, kForward, kUp},
        {"long ahead", {0, 0, 5}, kUp, kForward, kUp},
        {"right", kRight, kUp, kRight, kUp},
        {"behind", -kForward, kUp, -kForward, kUp},
        {"nose down", {0, -1, 1}, kUp, {0, -h, h}, {0, h, h}},
        {"up leans", kForward, {1, 1, 0}, kForward, {h, h, 0}},
        {"zero forward", Vector3(0.0f), kUp, kForward, kUp},
        {"forward along up", kUp, kUp, kUp, -kForward},  // the shortest turn: a pitch up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quaternion q = engine::LookRotation(c.forward, c.up);
        testing_support::ExpectVectorNear(q * kForward, c.expectedForward);
        testing_support::ExpectVectorNear(q * kUp, c.expectedUp);
    }
    ExpectSameRotation(engine::LookRotation(kRight), engine::Euler({0, 90, 0}));
}

TEST(Conventions, FromToRotation) {
    const Vector3 pairs[][2] = {{kRight, kUp},
                                {{2, 0, 0}, {0, 0, 3}},
                                {kForward, -kForward},
                                {kRight, -kRight},
                                {kUp, kUp}};
    for (const auto& pair : pairs) {
        Quaternion q = engine::FromToRotation(pair[0], pair[1]);
        testing_support::ExpectVectorNear(q * engine::Normalized(pair[0]),
                                          engine::Normalized(pair[1]));
    }
    ExpectSameRotation(engine::FromToRotation(kRight, kUp), engine::Euler({0, 0, 90}));
    ExpectSameRotation(engine::FromToRotation(Vector3(0.0f), kUp), engine::IdentityRotation());
    ExpectSameRotation(engine::AngleAxis(45.0f, Vector3(0.0f)), engine::IdentityRotation());
}

TEST(Conventions, AnglesBetweenVectors) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float angle;
        float signedAboutUp;
    };
    const Case cases[] = {
        {kRight, kUp, 90, 90},  // the turn is about z, none of it about up: counts as positive
        {kForward, kRight, 90, 90},
        {kRight, kForward, 90, -90},
        {kRight, kRight, 0, 0},
        {kRight, -kRight, 180, 180},
        {{1, 1, 0}, {3, 0, 0}, 45, 45},
        {Vector3(0.0f), kRight, 0, 0},
        {{1e-8f, 0, 0}, {0, 0, 1e-8f}, 0, 0},     // product of lengths 1e-16: too small
        {{1e-7f, 0, 0}, {0, 0, 1e-7f}, 90, -90},  // 1e-14: measured
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " -> "
                                        << c.to.x << "," << c.to.y << "," << c.to.z);
        EXPECT_NEAR(engine::Angle(c.from, c.to), c.angle, 1e-4f);
        EXPECT_NEAR(engine::SignedAngle(c.from, c.to, kUp), c.signedAboutUp, 1e-4f);
    }
}

TEST(Conventions, ZeroVectorThresholds) {
    // Normalized gives zero at length <= 1e-5; the zero-vector test is squared length < 1e-10.
    testing_support::ExpectVectorNear(engine::Normalized({0.9e-5f, 0, 0}), Vector3(0.0f), 0.0f);
    testing_support::ExpectVectorNear(engine::Normalized({2e-5f, 0, 0}), kRight);
    testing_support::ExpectVectorNear(engine::Normalized({3, 4, 0}), {0.6f, 0.8f, 0});
    EXPECT_TRUE(engine::IsZeroVector(Vector3(0.0f)));
    EXPECT_TRUE(engine::IsZeroVector({0.9e-5f, 0, 0}));
    EXPECT_FALSE(engine::IsZeroVector({1.1e-5f, 0, 0}));
}

TEST(Conventions, ProjectionsAndMoves) {
    testing_support::ExpectVectorNear(engine::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    testing_support::ExpectVectorNear(engine::Project({3, 4, 5}, Vector3(0.0f)), Vector3(0.0f));
    testing_support::ExpectVectorNear(engine::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    testing_support::ExpectVectorNear(engine::MoveTowards(Vector3(0.0f), {10, 0, 0}, 3.0f),
                                      {3, 0, 0});
    testing_support::ExpectVectorNear(engine::MoveTowards(Vector3(0.0f), {3, 4, 0}, 5.0f),
                                      {3, 4, 0});
    testing_support::ExpectVectorNear(engine::MoveTowards(Vector3(0.0f), {3, 4, 0}, 2.5f),
                                      {1.5f, 2, 0});
    testing_support::ExpectVectorNear(engine::Lerp(Vector3(0.0f), {2, 4, 6}, 0.5f), {1, 2, 3});
    testing_support::ExpectVectorNear(engine::Lerp(Vector3(0.0f), {2, 4, 6}, 2.0f), {2, 4, 6});
    testing_support::ExpectVectorNear(engine::LerpUnclamped(Vector3(0.0f), {2, 4, 6}, 2.0f),
                                      {4, 8, 12});
}

TEST(Conventions, ScalarHelpers) {
    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    const Case cases[] = {
        {"Lerp clamps", engine::Lerp(0, 10, 1.5f), 10},
        {"LerpUnclamped", engine::LerpUnclamped(0, 10, 1.5f), 15},
        {"InverseLerp", engine::InverseLerp(0, 10, 5), 0.5f},
        {"InverseLerp clamps", engine::InverseLerp(0, 10, 20), 1},
        {"InverseLerp equal ends", engine::InverseLerp(2, 2, 5), 0},
        {"MoveTowards step", engine::MoveTowards(5, -5, 2), 3},
        {"MoveTowards arrives", engine::MoveTowards(0, 10, 20), 10},
        {"Repeat negative", engine::Repeat(-1, 3), 2},
        {"Repeat", engine::Repeat(7, 3), 1},
        {"PingPong back", engine::PingPong(4, 3), 2},
        {"PingPong out", engine::PingPong(7, 3), 1},
        {"DeltaAngle across 0", engine::DeltaAngle(10, 350), -20},
        {"DeltaAngle across 360", engine::DeltaAngle(350, 10), 20},
        {"DeltaAngle half turn", engine::DeltaAngle(0, -180), 180},
        {"DeltaAngle many turns", engine::DeltaAngle(0, 725), 5},
        {"MoveTowardsAngle step", engine::MoveTowardsAngle(350, 10, 5), 355},
        {"MoveTowardsAngle arrives", engine::MoveTowardsAngle(350, 10, 30), 10},
        {"LerpAngle short way", engine::LerpAngle(350, 10, 0.5f), 360},
        {"LerpAngle clamps", engine::LerpAngle(0, 90, 2), 90},
        {"Clamp", engine::Clamp(5.0f, 0.0f, 1.0f), 1},
        {"Clamp01", engine::Clamp01(-3), 0},
        {"Clamp NaN", engine::Clamp(std::nanf(""), -1.0f, 1.0f), -1},
        {"Clamp01 NaN", engine::Clamp01(std::nanf("")), 0},
        {"Clamp01 infinity", engine::Clamp01(engine::Infinity), 1},
        {"Clamp01 minus infinity", engine::Clamp01(-engine::Infinity), 0},
        {"RoundHalfEven 2.5", engine::RoundHalfEven(2.5f), 2},
        {"RoundHalfEven 3.5", engine::RoundHalfEven(3.5f), 4},
        {"RoundHalfEven -2.5", engine::RoundHalfEven(-2.5f), -2},
        {"RoundHalfEven 2.6", engine::RoundHalfEven(2.6f), 3},
        {"Sign zero", engine::Sign(0), 1},
        {"Sign negative", engine::Sign(-0.5f), -1},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.name;
    EXPECT_EQ(engine::Clamp(-4, 0, 3), 0);
    EXPECT_TRUE(engine::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(engine::Approximately(1.0f, 1.00001f));
    EXPECT_FALSE(engine::Approximately(0.0f, 1e-30f));
}

TEST(Conventions, QuaternionHelpers) {
    Quaternion yaw90 = engine::Euler({0, 90, 0});
    EXPECT_NEAR(engine::QuaternionAngle(engine::IdentityRotation(), yaw90), 90.0f, 1e-4f);
    EXPECT_NEAR(engine::QuaternionAngle(yaw90, -yaw90), 0.0f, 1e-4f);
    EXPECT_EQ(engine::QuaternionAngle(yaw90, yaw90), 0.0f);
    // Small turns keep their size rather than collapsing to 0.
    EXPECT_NEAR(engine::QuaternionAngle(engine::IdentityRotation(), engine::Euler({0, 0.01f, 0})),
                0.01f, 1e-4f);

    ExpectSameRotation(engine::RotateTowards(engine::IdentityRotation(), yaw90, 30.0f),
                       engine::Euler({0, 30, 0}));
    Quaternion arrived = engine::RotateTowards(engine::IdentityRotation(), yaw90, 100.0f);
    EXPECT_EQ(arrived, yaw90);

    ExpectSameRotation(engine::Slerp(engine::IdentityRotation(), yaw90, 0.5f),
                       engine::Euler({0, 45, 0}));
    ExpectSameRotation(engine::Slerp(engine::IdentityRotation(), yaw90, 2.0f), yaw90);
    // The shorter way: -q is the same rotation as q.
    ExpectSameRotation(engine::Slerp(engine::IdentityRotation(), -yaw90, 0.5f),
                       engine::Euler({0, 45, 0}));

    Quaternion q = engine::Euler({20, 130, -40});
    testing_support::ExpectVectorNear(
        engine::Rotate(engine::Inverse(q), engine::Rotate(q, {1, 2, 3})), {1, 2, 3});
}

}  // namespace
