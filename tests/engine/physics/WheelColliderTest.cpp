#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/BoxCar.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;
using engine::WheelHit;
using testing_support::BoxCar;
using testing_support::Wheels;

constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;

class WheelColliderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::SetFixedDeltaTime(kStep);
    }
    // One physics step per frame.
    void Steps(int n) { Tick(n, kStep); }
    void Seconds(float s) { Steps(static_cast<int>(std::lround(s / kStep))); }
};

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST_F(WheelColliderTest, ParkedCarRestsAtItsRestTravelWithoutJitter) {
    BoxCar::CreateGround();
    BoxCar car;
    Seconds(3.0f);

    float load = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const engine::WheelCollider& w = *car.wheels[i];
        WheelHit hit;
        ASSERT_TRUE(w.GetGroundHit(hit)) << i;
        EXPECT_TRUE(w.isGrounded());
        EXPECT_NEAR(car.Travel(i), BoxCar::kTravel * 0.5f, 0.005f) << i;
        EXPECT_NEAR(w.sprungMass(), BoxCar::kMass / 4.0f, 1.0f) << i;
        EXPECT_LT(std::fabs(hit.forwardSlip), 0.01f) << i;
        EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.01f) << i;
        EXPECT_NEAR(std::fabs(w.rpm()), 0.0f, 0.1f) << i;
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-4f);
        EXPECT_NE(hit.collider, nullptr);
        load += hit.force;
    }
    EXPECT_NEAR(load, BoxCar::kMass * kG, 0.01f * BoxCar::kMass * kG);

    // No jitter: over two more seconds the body stays put and still.
    const Vector3 start = car.Position();
    float maxSpeed = 0.0f, maxSpin = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        maxSpeed = std::max(maxSpeed, glm::length(car.body->velocity()));
        maxSpin = std::max(maxSpin, glm::length(car.body->angularVelocity()));
    }
    EXPECT_LT(glm::length(car.Position() - start), 1e-3f);
    EXPECT_LT(maxSpeed, 2e-3f);
    EXPECT_LT(maxSpin, 2e-3f);
}

TEST_F(WheelColliderTest, BrakedCarHoldsOnASlope) {
    BoxCar::CreateGround(15.0f);
    BoxCar car(Vector3(0.0f), 15.0f);
    car.SetBrakeTorque(1500.0f);
    Seconds(1.0f);
    const Vector3 start = car.Position();
    Seconds(10.0f);
    EXPECT_LT(glm::length(car.Position() - start), 0.03f);
    for (auto* w : car.wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->rpm(), 0.0f, 0.5f);
    }

    // Released, it rolls away downhill (+z) with the wheels turning forward.
    car.SetBrakeTorque(0.0f);
    Seconds(2.0f);
    EXPECT_GT(car.ForwardSpeed(), 3.0f);
    EXPECT_GT(car.wheels[0]->rpm(), 0.0f);
}

TEST_F(WheelColliderTest, MotorTorqueAcceleratesTheCar) {
    BoxCar::CreateGround();
    BoxCar car;
    Seconds(0.5f);
    car.SetMotorTorque(400.0f, Wheels::Rear);
    Seconds(1.0f);
    const float speed1 = car.ForwardSpeed();
    const float rpm1 = car.wheels[2]->rpm();
    Seconds(2.0f);
    const float speed3 = car.ForwardSpeed();
    EXPECT_GT(speed1, 0.5f);
    EXPECT_GT(speed3, speed1 * 2.0f);
    EXPECT_GT(rpm1, 0.0f);
    // 800 N m through 0.33 m wheels on 1,200 kg: about 2 m/s^2.
    EXPECT_NEAR(speed3 - speed1, 2.0f * 800.0f / BoxCar::kRadius / BoxCar::kMass, 0.4f);
    // Within grip the wheels roll with the ground; the driven ones slip by what their curve needs
    // for the force, well short of the extremum.
    for (auto* w : car.wheels) {
        const float rolling = w->rpm() * 2.0f * 3.14159265f / 60.0f * BoxCar::kRadius;
        EXPECT_NEAR(rolling, speed3, 0.05f * speed3);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_LT(std::fabs(hit.forwardSlip), 0.5f * w->forwardFriction.extremumSlip);
    }
}

TEST_F(WheelColliderTest, TooMuchTorqueSpinsTheWheels) {
    BoxCar::CreateGround();
    BoxCar car;
    Seconds(0.5f);
    car.SetMotorTorque(3000.0f, Wheels::Rear);
    Seconds(0.5f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.5f);
    // Slipping tyres still push, with less than the peak grip of the rear axle's load (about
    // half the weight, a little more as it squats) over the half second.
    const float peak = 1.0f * 0.6f * kG * 0.5f;
    EXPECT_GT(car.ForwardSpeed(), 0.5f);
    EXPECT_LT(car.ForwardSpeed(), peak);
}

TEST_F(WheelColliderTest, BrakesToAStopWithoutRollingBack) {
    BoxCar::CreateGround();
    BoxCar car;
    Seconds(0.5f);
    car.SetForwardSpeed(20.0f);
    Seconds(1.0f);
    ASSERT_GT(car.ForwardSpeed(), 15.0f);
    car.SetBrakeTorque(1500.0f);
    float minRpm = 0.0f, furthest = car.Position().z;
    int stopped = -1;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        for (auto* w : car.wheels) minRpm = std::min(minRpm, w->rpm());
        furthest = std::max(furthest, car.Position().z);
        if (stopped < 0 && car.ForwardSpeed() < 0.01f) stopped = i;
    }
    // Locked wheels slide at the curve's asymptote, about half a g: some four seconds.
    EXPECT_GT(stopped, 150);
    EXPECT_LT(stopped, 300);
    // The brakes never turn a wheel backwards; the body settles from its dive without rolling.
    EXPECT_GT(minRpm, -0.5f);
    EXPECT_GT(car.Position().z, furthest - 0.03f);
    EXPECT_LT(std::fabs(car.ForwardSpeed()), 1e-3f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_LT(std::fabs(hit.forwardSlip), 0.01f);
}

TEST_F(WheelColliderTest, SteeringLeftAndRightTurnAlike) {
    BoxCar::CreateGround();
    BoxCar left(Vector3(-30.0f, 0.0f, 0.0f), 0.0f, "Left");
    BoxCar right(Vector3(30.0f, 0.0f, 0.0f), 0.0f, "Right");
    Seconds(0.5f);
    for (BoxCar* car : {&left, &right}) car->SetForwardSpeed(15.0f);
    Seconds(0.5f);
    // Enough lock for the front tyres to slide.
    left.SetSteerAngle(-20.0f);
    right.SetSteerAngle(20.0f);
    for (BoxCar* car : {&left, &right}) car->SetMotorTorque(100.0f, Wheels::Rear);
    Seconds(2.0f);
    EXPECT_LT(left.Heading(), -30.0f);
    EXPECT_NEAR(left.Heading(), -right.Heading(), 0.01f * right.Heading());
    const float leftShift = left.Position().x + 30.0f;
    const float rightShift = right.Position().x - 30.0f;
    EXPECT_LT(leftShift, -5.0f);
    EXPECT_NEAR(leftShift, -rightShift, 0.01f * rightShift);
    EXPECT_NEAR(left.Position().z, right.Position().z, 0.05f);
    // The outer front tyres slide outwards, mirrored.
    WheelHit outerLeftTurn, outerRightTurn;
    ASSERT_TRUE(left.wheels[1]->GetGroundHit(outerLeftTurn));
    ASSERT_TRUE(right.wheels[0]->GetGroundHit(outerRightTurn));
    EXPECT_GT(outerLeftTurn.sidewaysSlip, 0.1f);
    EXPECT_NEAR(outerLeftTurn.sidewaysSlip, -outerRightTurn.sidewaysSlip, 0.01f);
}

TEST_F(WheelColliderTest, RunsStraightAt250KilometresPerHour) {
    BoxCar::CreateGround();
    BoxCar car(Vector3(0.0f, 0.0f, -1800.0f));
    Seconds(0.5f);
    const float target = 250.0f / 3.6f;
    car.SetForwardSpeed(target);
    const float heading = car.Heading();
    float minSpeed = target, maxSpeed = 0.0f, settledHeading = 0.0f, maxSideways = 0.0f;
    for (int i = 0; i < 500; ++i) {
        // Hold the speed against the wheels' damping.
        car.SetMotorTorque(std::clamp((target - car.ForwardSpeed()) * 2000.0f, 0.0f, 1500.0f),
                           Wheels::Rear);
        Steps(1);
        ASSERT_TRUE(Finite(car.Position()) && Finite(car.body->velocity()) &&
                    Finite(car.body->angularVelocity()))
            << i;
        if (i == 100) settledHeading = car.Heading();
        if (i > 100) {
            minSpeed = std::min(minSpeed, car.ForwardSpeed());
            maxSpeed = std::max(maxSpeed, car.ForwardSpeed());
            maxSideways = std::max(
                maxSideways,
                std::fabs(glm::dot(car.body->velocity(), car.object->transform().Right())));
        }
    }
    EXPECT_GT(minSpeed, target - 3.0f);
    EXPECT_LT(maxSpeed, target + 1.0f);
    // The stopped wheels spin up sliding over the first steps, which may turn the car a little;
    // from then on it holds its heading and runs where it points.
    EXPECT_LT(std::fabs(car.Heading() - heading), 0.5f);
    EXPECT_LT(std::fabs(car.Heading() - settledHeading), 0.02f);
    EXPECT_LT(maxSideways, 0.05f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(car.wheels[i]->isGrounded());
        EXPECT_NEAR(car.Travel(i), BoxCar::kTravel * 0.5f, 0.02f);
        EXPECT_NEAR(car.wheels[i]->rpm(), target / BoxCar::kRadius * 60.0f / 6.2831853f, 20.0f);
    }
}

TEST_F(WheelColliderTest, SubstepsChangeResultsLittle) {
    BoxCar::CreateGround();
    BoxCar coarse(Vector3(-30.0f, 0.0f, 0.0f), 0.0f, "Coarse");
    BoxCar fine(Vector3(30.0f, 0.0f, 0.0f), 0.0f, "Fine");
    coarse.wheels[0]->ConfigureVehicleSubsteps(5.0f, 1, 1);
    fine.wheels[0]->ConfigureVehicleSubsteps(5.0f, 12, 8);
    EXPECT_EQ(fine.body->vehicleSubsteps().stepsBelow, 12);
    Seconds(0.5f);
    for (BoxCar* car : {&coarse, &fine}) {
        car->SetMotorTorque(600.0f, Wheels::Rear);
        car->SetSteerAngle(5.0f);
    }
    Seconds(3.0f);
    EXPECT_GT(coarse.ForwardSpeed(), 3.0f);
    EXPECT_NEAR(fine.ForwardSpeed(), coarse.ForwardSpeed(), 0.03f * coarse.ForwardSpeed());
    EXPECT_NEAR(fine.Heading(), coarse.Heading(), 0.05f * std::fabs(coarse.Heading()) + 0.2f);
}

TEST_F(WheelColliderTest, ReactionPushesADynamicBodyUnderTheWheels) {
    // A heavy plank on a slippery ground; the car drives on the plank.
    auto slippery = std::make_shared<engine::PhysicsMaterial>();
    slippery->staticFriction = slippery->dynamicFriction = 0.0f;
    slippery->frictionCombine = engine::PhysicsMaterialCombine::Minimum;
    engine::SceneObject* ground = BoxCar::CreateGround();
    for (auto* tile : ground->GetComponentsInChildren<engine::BoxCollider>()) {
        tile->sharedMaterial = slippery;
    }
    engine::SceneObject* plank = engine::SceneObject::Create("Plank");
    auto* plankBox = plank->AddComponent<engine::BoxCollider>();
    plankBox->SetSize(Vector3(6.0f, 0.2f, 20.0f));
    plankBox->sharedMaterial = slippery;
    plank->transform().SetPosition(Vector3(0.0f, 0.1f, 0.0f));
    auto* plankBody = plank->AddComponent<engine::Rigidbody>();
    plankBody->SetMass(2000.0f);
    BoxCar car(Vector3(0.0f, 0.2f, 0.0f));
    Seconds(1.0f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, plankBox);

    car.SetMotorTorque(300.0f, Wheels::Rear);
    Seconds(1.0f);
    const float carMomentum = BoxCar::kMass * car.ForwardSpeed();
    const float plankMomentum = 2000.0f * plankBody->velocity().z;
    EXPECT_GT(carMomentum, 500.0f);
    EXPECT_LT(plankMomentum, 0.0f);
    // Horizontal momentum is kept: what the tyres give the car they take from the plank.
    EXPECT_NEAR(carMomentum + plankMomentum, 0.0f, 0.05f * carMomentum);
}

// Writes the front wheels' torque from its physics-step hook, as the vehicle parts do.
struct FrontDrive : engine::Component {
    BoxCar* car = nullptr;
    float torque = 0.0f;
    void OnPhysicsStep() override { car->SetMotorTorque(torque, Wheels::Front); }
};

TEST_F(WheelColliderTest, AWheelInTheAirReportsNoGroundAndSpinsFreely) {
    BoxCar::CreateGround();
    BoxCar car(Vector3(0.0f, 5.0f, 0.0f));
    auto* drive = car.object->AddComponent<FrontDrive>();
    drive->car = &car;
    drive->torque = 50.0f;
    // A torque written in the step's hook acts in that very step.
    Steps(1);
    EXPECT_NEAR(
        car.wheels[0]->rpm(),
        50.0f * kStep / (0.5f * 20.0f * BoxCar::kRadius * BoxCar::kRadius) * 60.0f / 6.2831853f,
        0.05f);
    Steps(4);
    WheelHit hit;
    hit.force = 1.0f;
    EXPECT_FALSE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_FALSE(car.wheels[0]->isGrounded());
    EXPECT_EQ(hit.force, 0.0f);
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_NEAR(car.Travel(0), BoxCar::kTravel, 1e-5f);
    EXPECT_GT(car.wheels[0]->rpm(), 10.0f);
    EXPECT_FLOAT_EQ(car.wheels[2]->rpm(), 0.0f);

    // The brake stops it dead and does not turn it back.
    drive->torque = 0.0f;
    car.SetBrakeTorque(1000.0f);
    Steps(2);
    EXPECT_EQ(car.wheels[0]->rpm(), 0.0f);
}

TEST_F(WheelColliderTest, AnInstantiatedCarGetsWheelsOfItsOwn) {
    BoxCar::CreateGround();
    BoxCar car;
    car.SetMotorTorque(200.0f, Wheels::Rear);
    Seconds(1.0f);
    engine::SceneObject* copy = engine::Instantiate(
        *car.object, Vector3(20.0f, car.Position().y, 0.0f), car.object->transform().Rotation());
    auto wheels = copy->GetComponentsInChildren<engine::WheelCollider>();
    ASSERT_EQ(wheels.size(), 4u);
    // Fresh: nothing simulated yet, though the original was rolling.
    EXPECT_FALSE(wheels[2]->isGrounded());
    EXPECT_EQ(wheels[2]->rpm(), 0.0f);
    for (auto* w : wheels) w->motorTorque = 0.0f;
    Seconds(1.0f);
    auto* copyBody = copy->GetComponent<engine::Rigidbody>();
    for (auto* w : wheels) {
        EXPECT_EQ(w->attachedRigidbody(), copyBody);
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->sprungMass(), BoxCar::kMass / 4.0f, 1.0f);
    }
    // It rolls on with whatever speed the copy took, its wheels turning with it.
    const float copySpeed = glm::dot(copyBody->velocity(), copy->transform().Forward());
    EXPECT_NEAR(wheels[0]->rpm() * 2.0f * 3.14159265f / 60.0f * BoxCar::kRadius, copySpeed, 0.01f);
    EXPECT_GT(car.ForwardSpeed(), 0.5f);
}

}  // namespace
