#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "arcade-vehicle/GearSystem.h"
#include "arcade-vehicle/InputManager_MVX.h"
#include "arcade-vehicle/MarvekVehicleController.h"
#include "arcade-vehicle/Skidmarks.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/arcade-vehicle/ArcadeFixture.h"
#include "tests/support/PhysicsScene.h"

namespace {

using arcade_testing::ArcadeCar;
using arcade_testing::CallCounter;
using engine::LogLevel;
using engine::Vector3;
using Tevrin::MarvekVehicleController;

constexpr float kG = 9.81f;

class ArcadeController : public arcade_testing::ArcadeFixture {
protected:
    // A car settled on a flat ground.
    ArcadeCar SettledCar() {
        Ground();
        ArcadeCar car = SpawnCar();
        StepFor(2.0f);
        return car;
    }
    // Inputs reach the controller in the frame after they are set, so they go in a step early.
    void SetInputsAhead(const ArcadeCar& car, float steer, float throttle, float handbrake) {
        car.SetInputs(steer, throttle, handbrake);
        Step();
    }
    static float Weight(const ArcadeCar& car) { return car.body->mass() * kG; }
};

TEST_F(ArcadeController, RestsOnItsSpringsAndAnnouncesLandingAndTakeOff) {
    Ground();
    ArcadeCar car = SpawnCar();
    auto* landed = car.root->AddComponent<CallCounter>();
    auto* tookOff = car.root->AddComponent<CallCounter>();
    car.controller->VehicleEvents.OnGrounded.Add(landed, "Hit");
    car.controller->VehicleEvents.OnTakeOff.Add(tookOff, "Hit");
    StepFor(3.0f);

    MarvekVehicleController& c = *car.controller;
    EXPECT_TRUE(c.vehicleIsGrounded);
    EXPECT_EQ(log.Count(LogLevel::Info, "Grounded"), 1);
    EXPECT_EQ(landed->calls, 1);
    EXPECT_EQ(tookOff->calls, 0);
    // Each spring carries a quarter of the weight and of the down force.
    const float share = car.body->mass() * (kG + c.DownForce) / 4.0f;
    for (float f : c.suspensionForce) EXPECT_NEAR(f, share, share * 0.01f);
    EXPECT_LT(glm::length(car.body->velocity()), 0.01f);
    EXPECT_EQ(car.body->centerOfMass(), c.CentreOfMass_ground);
    EXPECT_FLOAT_EQ(car.body->angularDrag, 1.0f);

    car.root->transform().SetPosition(car.root->transform().Position() + Vector3(0, 5, 0));
    Step();
    EXPECT_FALSE(c.vehicleIsGrounded);
    EXPECT_EQ(log.Count(LogLevel::Info, "Take off"), 1);
    EXPECT_EQ(tookOff->calls, 1);
    EXPECT_EQ(car.body->centerOfMass(), c.CenterOfMass_air->LocalPosition());
    EXPECT_FLOAT_EQ(car.body->angularDrag, c.airAngularDrag);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(ArcadeController, ACarWithoutWhatItNeedsIsSwitchedOff) {
    struct Case {
        bool withInput;
        const char* error;
    };
    const Case cases[] = {{false, "Input Manager is missing."},
                          {true, "Bare (Tevrin.MarvekVehicleController): HardPoints is missing."}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.error);
        log.Clear();
        engine::SceneObject* bare = engine::SceneObject::Create("Bare");
        bare->AddComponent<engine::Rigidbody>();
        if (k.withInput) bare->AddComponent<Tevrin::InputManager_MVX>();
        auto* controller = bare->AddComponent<MarvekVehicleController>();
        Step(3);
        EXPECT_EQ(log.Count(LogLevel::Error, k.error), 1);
        EXPECT_FALSE(controller->enabled());
        engine::Destroy(bare);
        Step();
    }
}

TEST_F(ArcadeController, TheVisualBodyLeansWithTheAcceleration) {
    ArcadeCar car = SettledCar();
    const engine::Transform& visual = *car.controller->VehicleBody;
    // Pitch read back in (-180, 180].
    auto pitch = [&] {
        return engine::DeltaAngle(0.0f, engine::EulerAngles(visual.LocalRotation()).x);
    };
    SetInputsAhead(car, 0.0f, 1.0f, 0.0f);
    StepFor(1.0f);
    EXPECT_LT(pitch(), -0.3f) << "the nose rises under throttle";
    EXPECT_GE(pitch(), -car.controller->forwardBodyTilt);
    SetInputsAhead(car, 0.0f, 0.0f, 1.0f);
    StepFor(0.2f);
    EXPECT_GT(pitch(), 0.3f) << "and dips under the brake";
    EXPECT_LE(pitch(), car.controller->forwardBodyTilt);
}

TEST_F(ArcadeController, SpringForceIsTheSquareOfTheCompression) {
    Ground();
    // Held still, so no damping: the force is the spring's alone.
    struct Case {
        float height;  // of the hard points above the ground
        float compression;
    };
    // Cast length 0.8 m with 0.35 m wheels: compression runs from 0.29 at the cast's end to 1
    // at 0.55 m.
    const Case cases[] = {
        {0.79f, 0.3143f}, {0.71f, 0.5429f}, {0.6f, 0.8571f}, {0.55f, 1.0f}, {0.45f, 1.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.height);
        ArcadeCar car = SpawnCar(Vector3(0.0f, k.height, 0.0f), engine::IdentityRotation(),
                                 [](ArcadeCar& c) { c.body->SetIsKinematic(true); });
        Step();
        const MarvekVehicleController& c = *car.controller;
        EXPECT_NEAR(c.MaxSpringDistance, 0.8f, 1e-5f);
        EXPECT_NEAR(c.offset_Prev[0], k.compression, 2e-3f);
        const float spring = k.compression * k.compression * c.springForce;
        for (float f : c.suspensionForce) EXPECT_NEAR(f, spring, spring * 0.01f);
        engine::Destroy(car.root);
        Step();
    }
}

TEST_F(ArcadeController, AckermannTurnsTheInnerWheelMoreThanTheLock) {
    struct Case {
        float lock;
        float steer;
        float left;
        float right;
    };
    // Wheelbase 2.6 m, track 1.6 m: a 30° lock is a 4.50 m turn radius.
    const Case cases[] = {
        {30.0f, 1.0f, 26.12f, 35.07f},
        {30.0f, -1.0f, -35.07f, -26.12f},
        {30.0f, 0.5f, 13.06f, 17.535f},
        {30.0f, 0.0f, 0.0f, 0.0f},
        // Beyond the geometric limit the inner wheel passes 90° but stays on its side.
        {80.0f, 1.0f, 64.2f, 97.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.lock << "° at " << k.steer);
        float left = 0.0f, right = 0.0f;
        MarvekVehicleController::AckermannAngles(2.6f, 1.6f, k.lock, k.steer, left, right);
        EXPECT_NEAR(left, k.left, 0.05f);
        EXPECT_NEAR(right, k.right, 0.05f);
    }
    EXPECT_NEAR(MarvekVehicleController::SteeringLimit(2.6f, 1.6f), 72.9f, 0.05f);

    ArcadeCar car = SettledCar();
    SetInputsAhead(car, 1.0f, 0.0f, 0.0f);
    Step();
    const MarvekVehicleController& c = *car.controller;
    EXPECT_LT(c.ackermennLeftAngle, c.MaxTurnAngle);
    EXPECT_GT(c.ackermennRightAngle, c.MaxTurnAngle);
    // At a standstill the turn curve gives the whole angle to the wheel models.
    EXPECT_NEAR(engine::EulerAngles(c.Wheels[0]->LocalRotation()).y, c.ackermennLeftAngle, 0.01f);
    EXPECT_NEAR(engine::EulerAngles(c.Wheels[1]->LocalRotation()).y, c.ackermennRightAngle, 0.01f);
}

TEST_F(ArcadeController, RejectsASteeringLockBeyondItsGeometry) {
    Ground();
    ArcadeCar car = SpawnCar(kStart, engine::IdentityRotation(),
                             [](ArcadeCar& c) { c.controller->MaxTurnAngle = 75.0f; });
    EXPECT_EQ(log.CountContaining("MaxTurnAngle 75.0 is beyond the steering limit 72.9"), 1);
    EXPECT_FALSE(car.controller->enabled());
    EXPECT_TRUE(engine::FindObjectsOfType<Tevrin::Skidmarks>().empty())
        << "a rejected car builds nothing";
}

TEST_F(ArcadeController, CounterSteerAddsTheSlideAngleUpToItsClamp) {
    struct Case {
        float sideways;
        float expected;
    };
    // Forward speed 5 m/s: the angle is the one from forward to velocity + forward.
    const Case cases[] = {{0.5f, 0.0f}, {3.0f, 26.57f}, {-3.0f, -26.57f}, {30.0f, 70.0f}};
    ArcadeCar car = SettledCar();
    car.controller->AutoCounterSteer = true;
    SetInputsAhead(car, 0.0f, 0.0f, 0.0f);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sideways);
        car.root->transform().SetRotation(engine::IdentityRotation());
        car.body->SetAngularVelocity(Vector3(0.0f));
        car.body->SetVelocity(Vector3(k.sideways, 0.0f, 5.0f));
        Step();
        EXPECT_NEAR(car.controller->ackermennLeftAngle, k.expected, 0.05f);
        EXPECT_NEAR(car.controller->ackermennRightAngle, k.expected, 0.05f);
    }
}

TEST_F(ArcadeController, DriveForcesChangeTheForwardSpeed) {
    struct Case {
        const char* what;
        float speed, throttle, handbrake;
        float change;  // of the forward speed over one 0.02 s step
    };
    // Acceleration 9, brake 30, rolling resistance 2, MaxSpeed 60.
    const Case cases[] = {
        {"coasting: rolling resistance", 10.0f, 0.0f, 0.0f, -0.04f},
        {"a hint of throttle: no rolling resistance", 10.0f, 0.001f, 0.0f, 0.0f},
        {"handbrake cuts the throttle and brakes", 10.0f, 1.0f, 1.0f, -0.6f},
        {"handbrake cuts reverse too", -10.0f, -1.0f, 1.0f, 0.6f},
        // Rolling resistance first (0.012), then the brake on what is left.
        {"braking slows with the speed below 1 m/s", 0.3f, 0.0f, 1.0f, -0.1848f},
        {"at MaxSpeed throttle adds nothing", 60.5f, 1.0f, 0.0f, 0.0f},
        {"against the motion at MaxSpeed: twice the gain", -60.0f, 1.0f, 0.0f, 0.36f},
        {"reversing against forward motion", 20.0f, -1.0f, 0.0f, -0.24f},
    };
    ArcadeCar car = SettledCar();
    // Gear changes would cut the throttle.
    car.gears->SetEnabled(false);
    const engine::Vector3 start = car.root->transform().Position();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        car.root->transform().SetPositionAndRotation(start, engine::IdentityRotation());
        car.body->SetAngularVelocity(Vector3(0.0f));
        car.body->SetVelocity(Vector3(0.0f, 0.0f, k.speed));
        SetInputsAhead(car, 0.0f, k.throttle, k.handbrake);
        car.body->SetVelocity(Vector3(0.0f, 0.0f, k.speed));
        Step();
        EXPECT_NEAR(car.ForwardSpeed() - k.speed, k.change, 2e-3f);
    }
}

TEST_F(ArcadeController, BrakesAndRollingResistanceStopRatherThanReverseAtLongSteps) {
    struct Case {
        const char* what;
        float speed, handbrake;
    };
    // At 0.1 s steps the brake's change would be three times the speed, and with a rolling
    // resistance of 20 twice it.
    const Case cases[] = {{"brake forwards", 0.5f, 1.0f},
                          {"brake backwards", -0.5f, 1.0f},
                          {"rolling resistance", 0.5f, 0.0f}};
    ArcadeCar car = SettledCar();
    car.controller->RollingResistance = 20.0f;
    engine::Time::SetFixedDeltaTime(0.1f);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        car.SetInputs(0.0f, 0.0f, k.handbrake);
        Tick(1, 0.1f);
        car.body->SetVelocity(Vector3(0.0f, 0.0f, k.speed));
        Tick(1, 0.1f);
        EXPECT_NEAR(car.ForwardSpeed(), 0.0f, 1e-4f);
    }
}

TEST_F(ArcadeController, AZeroMaxSpeedKeepsEveryValueFinite) {
    ArcadeCar car = SettledCar();
    car.controller->MaxSpeed = 0.0f;
    SetInputsAhead(car, 1.0f, 1.0f, 0.0f);
    car.body->SetVelocity(Vector3(2.0f, 0.0f, 5.0f));
    StepFor(1.0f);
    const MarvekVehicleController& c = *car.controller;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(c.forwardSlip[i]));
        EXPECT_TRUE(std::isfinite(c.skidTotal[i]));
    }
    EXPECT_TRUE(std::isfinite(glm::length(car.body->velocity())));
    EXPECT_TRUE(std::isfinite(c.Wheels[0]->LocalRotation().w));
}

TEST_F(ArcadeController, OneWheelOnTheGroundIsAirborne) {
    // A post under the front left wheel only; no gravity, so only the car's own forces act.
    testing_support::PhysicsScene::StaticBox(Vector3(-0.8f, -0.5f, 1.3f),
                                             Vector3(0.3f, 1.0f, 0.3f));
    ArcadeCar car = SpawnCar(Vector3(0.0f, 0.71f, 0.0f), engine::IdentityRotation(),
                             [](ArcadeCar& c) { c.body->SetUseGravity(false); });
    SetInputsAhead(car, 0.0f, 1.0f, 0.0f);
    car.body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    Step();
    const MarvekVehicleController& c = *car.controller;
    EXPECT_FALSE(c.vehicleIsGrounded);
    EXPECT_GT(c.suspensionForce[0], 0.0f) << "the post's wheel still pushes";
    EXPECT_NEAR(car.ForwardSpeed(), 0.0f, 1e-3f) << "no throttle in the air";
    EXPECT_NEAR(car.SidewaysSpeed(), 1.0f, 1e-3f) << "no sideways grip in the air";
    EXPECT_EQ(car.body->centerOfMass(), c.CenterOfMass_air->LocalPosition());
    EXPECT_FLOAT_EQ(car.body->angularDrag, c.airAngularDrag);
}

TEST_F(ArcadeController, SidewaysFrictionIsBoundedByTheSlideAndTheWeight) {
    struct Case {
        const char* what;
        float slide;       // sideways speed at the wheel, m/s
        float suspension;  // force handed in, N
        float factor;
        float change;  // expected change of the sideways speed over the step
    };
    // 1,200 kg; flat friction curves, so the force is the suspension force until bounded.
    const float dt = 0.02f;
    const Case cases[] = {
        {"grip from the suspension", 5.0f, 1000.0f, 1.0f, -1000.0f / 1200.0f * dt},
        {"drift factor: a fifth", 5.0f, 1000.0f, 0.2f, -200.0f / 1200.0f * dt},
        {"never more than the car's weight", 100.0f, 1e9f, 1.0f, -kG * dt},
        {"never more than stops the wheel's share", 0.01f, 1e9f, 1.0f, -0.01f / 4.0f},
    };
    ArcadeCar car =
        SpawnCar(Vector3(0.0f, 50.0f, 0.0f), engine::IdentityRotation(), [](ArcadeCar& c) {
            c.body->SetUseGravity(false);
            c.controller->sideFrictionCurve = engine::AnimationCurve::Constant(0, 1, 1);
            c.controller->forwardFrictionCurve = engine::AnimationCurve::Constant(0, 1, 1);
        });
    Step();
    car.controller->SetEnabled(false);
    MarvekVehicleController& c = *car.controller;
    engine::RaycastHit ground;
    ground.normal = Vector3(0.0f, 1.0f, 0.0f);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        car.root->transform().SetRotation(engine::IdentityRotation());
        car.body->SetAngularVelocity(Vector3(0.0f));
        car.body->SetVelocity(Vector3(k.slide, 0.0f, 0.0f));
        c.AddLateralFriction_2(c.HardPoints[0]->Position(), *c.Wheels[0], ground, true, k.factor,
                               k.suspension, 0);
        EXPECT_NEAR(c.slipCoeff[0], k.slide / (k.slide + 0.1f), 1e-5f);
        Step();
        EXPECT_NEAR(car.SidewaysSpeed() - k.slide, k.change, std::abs(k.change) * 0.01f);
    }
}

TEST_F(ArcadeController, SlopeHoldKeepsTheCarUpToTheSlideAngle) {
    struct Case {
        float slope;
        float yaw;  // 0 faces uphill, 90 stands across the slope
        bool held;
    };
    const Case cases[] = {{20.0f, 0.0f, true}, {20.0f, 90.0f, true}, {35.0f, 0.0f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.slope << "° facing " << k.yaw);
        engine::SceneObject* ground = Ground(k.slope);
        const engine::Quaternion tilt = engine::Euler(Vector3(-k.slope, 0.0f, 0.0f));
        ArcadeCar car = SpawnCar(tilt * Vector3(0.0f, 0.72f, 0.0f),
                                 tilt * engine::Euler(Vector3(0.0f, k.yaw, 0.0f)));
        StepFor(0.5f);
        const Vector3 settled = car.root->transform().Position();
        StepFor(3.0f);
        const float moved = glm::length(car.root->transform().Position() - settled);
        if (k.held)
            EXPECT_LT(moved, 0.05f);
        else
            EXPECT_GT(moved, 1.0f);
        engine::Destroy(car.root);
        engine::Destroy(ground);
        Step();
    }
}

TEST_F(ArcadeController, ForwardSlipAndTheSkidValue) {
    ArcadeCar car = SettledCar();
    MarvekVehicleController& c = *car.controller;

    // Rolling freely.
    SetInputsAhead(car, 0.0f, 0.0f, 0.0f);
    car.body->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
    Step();
    EXPECT_NEAR(c.forwardSlip[2], 0.0f, 1e-3f);

    // Locked by the handbrake at half MaxSpeed.
    SetInputsAhead(car, 0.0f, 0.0f, 1.0f);
    car.body->SetVelocity(Vector3(0.0f, 0.0f, c.MaxSpeed / 2.0f));
    Step();
    EXPECT_NEAR(c.forwardSlip[2], 0.5f, 2e-3f);

    // Full throttle at a standstill spins the wheels: the skid value climbs by 0.05 a step.
    car.root->transform().SetPositionAndRotation(Vector3(0.0f, 0.71f, 0.0f),
                                                 engine::IdentityRotation());
    car.body->SetVelocity(Vector3(0.0f));
    SetInputsAhead(car, 0.0f, 0.0f, 0.0f);
    StepFor(1.0f);
    car.SetInputs(0.0f, 1.0f, 0.0f);
    Step();
    float last = c.skidTotal[2];
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_NEAR(c.forwardSlip[2], 1.0f, 0.05f);
        EXPECT_LE(c.skidTotal[2] - last, 0.05f + 1e-6f);
        EXPECT_GT(c.skidTotal[2], last);
        last = c.skidTotal[2];
    }

    car.root->transform().SetPosition(car.root->transform().Position() + Vector3(0, 5, 0));
    Step();
    for (float skid : c.skidTotal) EXPECT_EQ(skid, 0.0f) << "off the ground at once";
}

}  // namespace
