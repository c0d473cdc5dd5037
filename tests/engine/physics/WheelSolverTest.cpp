#include "engine/physics/WheelSolver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

namespace {

using engine::Vector3;
using engine::WheelSolver;
using engine::WheelSolverBody;
using engine::WheelSolverWheel;

constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;
constexpr float kMass = 1200.0f;

// A 1,200 kg box on four grounded wheels, in axes where the ground is the x-z plane; gravity
// tilted by `slope` degrees about x pulls it along -z (down the slope). Without travel the
// springs cannot resist pitch, so the centre of mass sits at ground height.
struct Rig {
    std::array<WheelSolverBody, 1> bodies;
    std::array<WheelSolverWheel, 4> wheels;

    explicit Rig(float slopeDegrees, float stiffness = 1.0f) {
        WheelSolverBody& b = bodies[0];
        b.inverseMass = 1.0f / kMass;
        const float w = 1.8f, hgt = 0.6f, l = 4.2f;
        const Vector3 inertia =
            kMass / 12.0f * Vector3(hgt * hgt + l * l, w * w + l * l, w * w + hgt * hgt);
        b.inverseInertia = glm::mat3(0.0f);
        for (int i = 0; i < 3; ++i) b.inverseInertia[i][i] = 1.0f / inertia[i];
        b.centerOfMass = Vector3(0.0f);
        const float a = glm::radians(slopeDegrees);
        b.acceleration = Vector3(0.0f, -kG * std::cos(a), -kG * std::sin(a));
        const Vector3 corners[] = {
            {-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            WheelSolverWheel& wh = wheels[i];
            wh.radius = 0.33f;
            wh.inertia = 0.5f * 20.0f * wh.radius * wh.radius;
            wh.grounded = true;
            wh.point = wh.groundPoint = corners[i];
            wh.springForce = kMass * kG * std::cos(a) / 4.0f;
            wh.damper = 4000.0f;
            wh.forwardFriction.stiffness = stiffness;
            wh.sidewaysFriction.stiffness = stiffness;
        }
    }
    WheelSolver solver;
    void Step(int substeps = 1) { solver.Step(bodies, wheels, kDt, substeps); }
};

TEST(WheelSolverTest, BrakedWheelsHoldOnASlopeWithinTheirGrip) {
    for (int substeps : {1, 4}) {
        Rig rig(15.0f);
        for (auto& w : rig.wheels) w.brakeTorque = 1500.0f;
        for (int i = 0; i < 50; ++i) {
            rig.Step(substeps);
            rig.bodies[0].velocity = Vector3(0.0f);  // the step's end state, as the body would be
            rig.bodies[0].angularVelocity = Vector3(0.0f);
        }
        Rig free = rig;
        free.Step(substeps);
        const float a = glm::radians(15.0f);
        float holding = 0.0f, load = 0.0f;
        for (const auto& w : free.wheels) {
            EXPECT_LT(glm::length(free.bodies[0].velocity), 1e-4f) << substeps;
            EXPECT_NEAR(w.angularVelocity, 0.0f, 1e-5f);
            EXPECT_NEAR(w.forwardSlip, 0.0f, 1e-4f);
            holding += w.forwardImpulse;
            load += w.load;
        }
        EXPECT_NEAR(holding, kMass * kG * std::sin(a) * kDt, 0.5f);
        EXPECT_NEAR(load, kMass * kG * std::cos(a), 0.01f * kMass * kG);
    }
}

TEST(WheelSolverTest, ALowGripTyreSlidesWithTheCurvesForce) {
    // Grip 0.1 < tan 15 deg: the car slides; the friction is what the curve gives, no more.
    Rig rig(15.0f, 0.1f);
    for (auto& w : rig.wheels) w.brakeTorque = 5000.0f;
    rig.Step();
    const float a = glm::radians(15.0f);
    const float expected = -(kG * std::sin(a) - 0.1f * kG * std::cos(a)) * kDt;
    EXPECT_NEAR(rig.bodies[0].velocity.z, expected, 2e-3f);
    float total = 0.0f;
    for (const auto& w : rig.wheels) total += w.forwardImpulse;
    EXPECT_NEAR(total, 0.1f * kMass * kG * std::cos(a) * kDt, 1.0f);
}

TEST(WheelSolverTest, MotorTorqueWithinGripPushesTheBody) {
    Rig rig(0.0f);
    for (auto& w : rig.wheels) w.motorTorque = 200.0f;
    for (int i = 0; i < 10; ++i) rig.Step();
    // Wheels and body share the torque's impulse; the driven tyres creep a little ahead of the
    // body, by the slip their curve needs for that force, far short of the extremum.
    const float wheelInertia = rig.wheels[0].inertia;
    const float r = rig.wheels[0].radius;
    const float expected = 4 * 200.0f / r * 10 * kDt / (kMass + 4 * wheelInertia / (r * r));
    EXPECT_NEAR(rig.bodies[0].velocity.z, expected, 1e-3f);
    for (const auto& w : rig.wheels) {
        EXPECT_GT(w.angularVelocity * r, rig.bodies[0].VelocityAt(w.point).z);
        EXPECT_GT(w.forwardSlip, 0.0f);
        EXPECT_LT(w.forwardSlip, 0.25f * w.forwardFriction.extremumSlip);
    }
}

TEST(WheelSolverTest, ForcesTheWheelsExertAgainstEachOtherDieAway) {
    // Left and right pushing each other sideways moves nothing, so no velocity would ever undo
    // it; it would only eat the tyres' grip.
    Rig rig(0.0f);
    for (int i = 0; i < 4; ++i) rig.wheels[i].warmSideways = i % 2 == 0 ? 2000.0f : -2000.0f;
    for (int i = 0; i < 100; ++i) rig.Step();
    for (const auto& w : rig.wheels) EXPECT_LT(std::fabs(w.sidewaysImpulse / kDt), 1.0f);
    EXPECT_LT(glm::length(rig.bodies[0].velocity), 1e-4f);
}

TEST(WheelSolverTest, FreeSpinNeverReversesUnderTheBrake) {
    struct Case {
        float spin, motor, brake, expected;
    };
    // Inertia 1, damping 0, h 0.1.
    const Case cases[] = {
        {10.0f, 0.0f, 50.0f, 5.0f},    // slows by brake * h / inertia
        {10.0f, 0.0f, 500.0f, 0.0f},   // would reverse: locks at zero
        {-10.0f, 0.0f, 500.0f, 0.0f},  // either way round
        {0.0f, 100.0f, 0.0f, 10.0f},   // motor
        {0.0f, 100.0f, 150.0f, 0.0f},  // brake holds the motor
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(WheelSolver::Spin(c.spin, 1.0f, c.motor, c.brake, 0.0f, 0.1f), c.expected);
    }
    // Damping is implicit: it slows without flipping the sign however large it is.
    EXPECT_GT(WheelSolver::Spin(10.0f, 1.0f, 0.0f, 0.0f, 1e6f, 0.1f), 0.0f);
}

TEST(WheelSolverTest, SlipsAreTyreUnitsRegularisedNearStandstill) {
    const float f = WheelSolver::kForwardSlipScale, k = WheelSolver::kSidewaysSlipScale;
    EXPECT_FLOAT_EQ(WheelSolver::ForwardSlip(0.01f, 0.0f), 0.01f * f);
    EXPECT_FLOAT_EQ(WheelSolver::ForwardSlip(22.0f, 20.0f), 0.1f * f);
    EXPECT_FLOAT_EQ(WheelSolver::ForwardSlip(0.0f, -20.0f), 1.0f * f);
    EXPECT_NEAR(WheelSolver::SidewaysSlip(0.01f, 0.0f), 0.01f * k, 1e-5f);
    EXPECT_NEAR(WheelSolver::SidewaysSlip(20.0f, 20.0f), 0.785398f * k, 1e-5f);
    EXPECT_NEAR(WheelSolver::SidewaysSlip(-20.0f, -20.0f), -0.785398f * k, 1e-5f);
}

// One wheel under a body too heavy to be moved by it, rolling at 20 m/s with the given sideways
// speed and spin: what the tyre gives is the force at those slips, step after step.
struct Patch {
    std::array<WheelSolverBody, 1> body;
    std::array<WheelSolverWheel, 1> wheel;
    WheelSolver solver;

    Patch(float sideways, float spinRatio, float load, float nominal = 0.0f) {
        body[0].inverseMass = 1e-9f;
        body[0].velocity = Vector3(sideways, 0.0f, 20.0f);
        WheelSolverWheel& w = wheel[0];
        w.radius = 0.3f;
        w.inertia = 1e6f;  // a flywheel: the spin stays where it is put
        w.angularVelocity = spinRatio * 20.0f / w.radius;
        w.grounded = true;
        w.springForce = load;
        w.nominalLoad = nominal;
        w.forwardFriction = {0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
        w.sidewaysFriction = {0.4f, 1.0f, 0.6f, 0.75f, 1.0f};
    }
    // The force over the load along forward and sideways, against the slip.
    void Step() { solver.Step(body, wheel, kDt, 4); }
    float Forward() const { return -wheel[0].forwardImpulse / (kDt * wheel[0].load); }
    float Sideways() const { return -wheel[0].sidewaysImpulse / (kDt * wheel[0].load); }
};

TEST(WheelSolverTest, TheTyreGivesTheCurvesForceAtItsSlip) {
    struct Case {
        const char* name;
        float sideways, spinRatio;
    };
    // Sideways speeds for slips short of, at and past the extremum; a braked and a driven wheel.
    const Case cases[] = {
        {"rising sideways", 0.8f, 1.0f},        {"near the peak", 3.0f, 1.0f},
        {"falling sideways", 4.5f, 1.0f},       {"braking, rising", 0.0f, 0.97f},
        {"braking, past the peak", 0.0f, 0.8f}, {"driving", 0.0f, 1.05f},
    };
    for (const Case& c : cases) {
        Patch patch(c.sideways, c.spinRatio, 4000.0f);
        for (int i = 0; i < 3; ++i) patch.Step();
        const WheelSolverWheel& w = patch.wheel[0];
        // The solver reads the sideways slip as a tangent inside the step.
        const float sideways = WheelSolver::kSidewaysSlipScale * c.sideways / 20.0f;
        const float forward = w.forwardSlip;
        EXPECT_NEAR(w.sidewaysSlip, WheelSolver::kSidewaysSlipScale * std::atan(c.sideways / 20.0f),
                    1e-4f)
            << c.name;
        EXPECT_NEAR(forward, WheelSolver::kForwardSlipScale * (c.spinRatio - 1.0f), 1e-3f)
            << c.name;
        // Pure slips: the curve's value at the slip, against it.
        if (c.sideways != 0.0f) {
            EXPECT_NEAR(patch.Sideways(), w.sidewaysFriction.Evaluate(sideways),
                        0.02f * w.sidewaysFriction.Evaluate(sideways))
                << c.name;
        } else {
            const float expected = std::copysign(w.forwardFriction.Evaluate(forward), forward);
            EXPECT_NEAR(-patch.Forward(), expected, 0.02f * std::fabs(expected)) << c.name;
        }
    }
}

TEST(WheelSolverTest, CombinedSlipsStayWithinTheEllipseOfTheCurves) {
    // Braking and cornering, each at about 70% of its extremum.
    Patch patch(2.2f, 1.0f - 0.7f * 0.4f / WheelSolver::kForwardSlipScale, 4000.0f);
    for (int i = 0; i < 3; ++i) patch.Step();
    const float fx = patch.Forward(), fy = patch.Sideways();
    EXPECT_GT(fx, 0.0f) << "brakes";
    EXPECT_GT(fy, 0.0f) << "and corners";
    // Each alone would give about 90% of the peak; together they share it.
    EXPECT_LT(std::hypot(fx, fy), 1.0f + 1e-3f);
    EXPECT_GT(std::hypot(fx, fy), 0.9f);
}

TEST(WheelSolverTest, AHeavierLoadNeedsMoreSlipAngle) {
    // The same small slip angle at the nominal load and at twice it: the heavier tyre gives
    // less grip per newton of load, about 1 / sqrt 2 as much while the curve still rises.
    Patch nominal(0.5f, 1.0f, 4000.0f, 4000.0f);
    Patch heavy(0.5f, 1.0f, 8000.0f, 4000.0f);
    nominal.Step();
    heavy.Step();
    EXPECT_NEAR(heavy.Sideways() / nominal.Sideways(), 1.0f / std::sqrt(2.0f), 0.05f);
}

}  // namespace

// No wheel goes first: listing the wheels in another order gives the same motion, and a car the
// same on both sides launches with its rear tyres spinning without turning.
TEST(WheelSolverTest, WheelOrderDoesNotSteerTheBody) {
    struct Case {
        const char* name;
        Vector3 velocity;
        float rearTorque;
    };
    for (const Case& c : {Case{"launch with the rear tyres spinning", Vector3(0, 0, 2), 2500.0f},
                          Case{"sliding sideways", Vector3(3, 0, 10), 0.0f}}) {
        SCOPED_TRACE(c.name);
        Rig rig(0.0f), swapped(0.0f);
        for (Rig* r : {&rig, &swapped}) {
            r->bodies[0].velocity = c.velocity;
            for (int i = 0; i < 4; ++i) {
                r->wheels[i].angularVelocity = c.velocity.z / r->wheels[i].radius;
                r->wheels[i].motorTorque = i >= 2 ? c.rearTorque : 0.0f;
            }
        }
        // Right before left on each axle.
        std::swap(swapped.wheels[0], swapped.wheels[1]);
        std::swap(swapped.wheels[2], swapped.wheels[3]);
        for (int i = 0; i < 100; ++i) {
            rig.Step(2);
            swapped.Step(2);
        }
        const WheelSolverBody &a = rig.bodies[0], &b = swapped.bodies[0];
        EXPECT_GT(a.velocity.z, c.velocity.z * 0.5f);
        EXPECT_NEAR(glm::distance(a.velocity, b.velocity), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(a.angularVelocity, b.angularVelocity), 0.0f, 1e-5f);
        if (c.velocity.x == 0.0f) {
            EXPECT_NEAR(a.angularVelocity.y, 0.0f, 1e-6f);
            EXPECT_NEAR(a.velocity.x, 0.0f, 1e-6f);
            EXPECT_FLOAT_EQ(rig.wheels[2].angularVelocity, rig.wheels[3].angularVelocity);
        }
    }
}
