#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/math/Conventions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

// How the axles, the differential and the controller reach the wheel parts, on the content's
// reference car.
namespace {

using testing_support::ReferenceCar;

class WheelWiring : public testing_support::ReferenceCarFixture {
protected:
    static engine::WheelCollider& Collider(const ReferenceCar& car, int i) {
        return *car.wheels[static_cast<std::size_t>(i)]->WheelCollider();
    }
};

TEST_F(WheelWiring, TheControllerFindsItsWheelsAndAxles) {
    ReferenceCar car = SpawnReferenceCar();
    const std::vector<engine::Ref<VELK_WheelCollider>>& wheels = car.car->AllWheelColliders();
    ASSERT_EQ(wheels.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(wheels[i].Get(), car.wheels[i]);
    EXPECT_EQ(car.front->object().Name(), "VELK_Axle_Front");
    EXPECT_EQ(car.rear->object().Name(), "VELK_Axle_Rear");
    for (VELK_WheelCollider* wheel : car.wheels) EXPECT_TRUE(wheel->enabled());

    StepFor(0.5f);
    EXPECT_TRUE(car.car->IsGrounded());
    EXPECT_EQ(car.wheels[2]->connectedAxle.Get(), car.rear);

    // Lifted clear of the road.
    car.car->transform().SetPosition(engine::Vector3(0.0f, 5.0f, 0.0f));
    Step(2);
    EXPECT_FALSE(car.car->IsGrounded());
}

TEST_F(WheelWiring, TheAxleSteersItsWheelsWithAckermannAtItsSteeringRate) {
    ReferenceCar car = SpawnReferenceCar();
    StepFor(0.5f);
    car.SetInputs(0.0f, 0.0f, 1.0f);
    Step(2);
    // 150 degrees a second at steerSpeed 1: 3 degrees a step, the first step after the frame
    // that copied the input.
    EXPECT_FLOAT_EQ(car.front->steerAngle, 3.0f);
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(car.front->steerAngle, 35.0f);
    EXPECT_NEAR(Collider(car, 0).steerAngle, 35.0f * 0.921070f, 1e-3f);  // outside
    EXPECT_NEAR(Collider(car, 1).steerAngle, 35.0f * 1.152990f, 1e-3f);  // inside
    EXPECT_EQ(Collider(car, 2).steerAngle, 0.0f);
    EXPECT_FLOAT_EQ(car.car->steerAngle, 35.0f);
}

TEST_F(WheelWiring, BrakesReachEachWheelAsHalfTheirAxlesTorque) {
    ReferenceCar car = SpawnReferenceCar();
    const float front = car.front->maxBrakeTorque;
    const float rear = car.rear->maxBrakeTorque;
    const float balance = car.rear->brakeMultiplier;
    ASSERT_LT(balance, 1.0f) << "the content car brakes less at the rear";
    StepFor(0.5f);
    car.SetInputs(0.0f, 0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(Collider(car, 0).brakeTorque, 0.5f * front / 2.0f);
    EXPECT_FLOAT_EQ(Collider(car, 3).brakeTorque, 0.5f * rear * balance / 2.0f);

    // The handbrake pulls the rear wheels only once it is past a fifth of its travel.
    car.SetInputs(0.0f, 0.0f, 0.0f, 0.15f);
    Step(2);
    EXPECT_EQ(Collider(car, 2).brakeTorque, 0.0f);
    car.SetInputs(0.0f, 0.0f, 0.0f, 0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(Collider(car, 2).brakeTorque, 0.5f * rear / 2.0f);
    EXPECT_EQ(Collider(car, 0).brakeTorque, 0.0f);
}

TEST_F(WheelWiring, TheDrivetrainReadsTheDrivenWheelsSpeeds) {
    ReferenceCar car = SpawnReferenceCar();
    StepFor(0.5f);
    car.SetInputs(0.6f, 0.0f);
    StepFor(4.0f);
    car.SetInputs(0.0f, 0.0f);
    Step();

    const VELK_Differential* differential = car.car->Differential();
    const float left = std::abs(Collider(car, 0).rpm());
    const float right = std::abs(Collider(car, 1).rpm());
    ASSERT_GT(left, 100.0f);
    EXPECT_NEAR(differential->leftWheelRPM, left, 0.02f * left);
    EXPECT_NEAR(differential->rightWheelRPM, right, 0.02f * right);
    // The driven wheels roll with the road, and the engine is pulled along through the gears.
    EXPECT_NEAR(car.car->wheelRPM2Speed, car.SpeedKmh(), 0.03f * car.SpeedKmh());
    EXPECT_GT(car.car->tractionWheelRPM2EngineRPM, 0.0f);
    EXPECT_NEAR(car.car->maximumSpeed,
                2.0f * 3.14159265f * 0.31f * 7000.0f / 0.78f / 4.0f * 60.0f / 1000.0f, 0.5f);
}

TEST_F(WheelWiring, AntiRollBarsKeepTheBodyFlatterInACorner) {
    // The preset would raise the bars to its minimum.
    VELK_Settings::Instance()->overrideBehavior = false;
    auto rollInCorner = [this](float antiroll, float z) {
        ReferenceCar car = SpawnReferenceCar(engine::Vector3(-40.0f, 0.0f, z));
        car.front->antirollForce = antiroll;
        car.rear->antirollForce = antiroll;
        StepFor(0.5f);
        for (int i = 0; i < 500; ++i) {
            const float speed = car.SpeedKmh();
            car.SetInputs(speed < 45.0f ? 0.6f : 0.1f, 0.0f, i > 150 ? 0.15f : 0.0f);
            Step();
        }
        const engine::Vector3 right = car.car->transform().Right();
        return glm::degrees(std::asin(right.y));
    };
    // Two cars far apart along the road, each with room for its circle.
    const float free = rollInCorner(0.0f, -500.0f);
    const float stiff = rollInCorner(20000.0f, 500.0f);
    std::printf(
        "[ reference car ] body roll in a 45 km/h corner: %.2f deg without bars, %.2f "
        "with\n",
        free, stiff);
    EXPECT_GT(std::abs(free), 0.5f) << "a corner leans the body";
    EXPECT_LT(std::abs(stiff), 0.75f * std::abs(free));
}

TEST_F(WheelWiring, TransportStopsTheWheelMotors) {
    ReferenceCar car = SpawnReferenceCar();
    StepFor(0.5f);
    car.SetInputs(1.0f, 0.0f);
    StepFor(1.0f);
    ASSERT_GT(Collider(car, 0).motorTorque, 0.0f);
    VELK_SceneManager::Instance()->Transport(car.car, engine::Vector3(0.0f, 0.0f, 100.0f),
                                             engine::IdentityRotation());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Collider(car, i).motorTorque, 0.0f);
}

TEST_F(WheelWiring, TheBehaviorPresetGivesFrontAndRearWheelsTheirCurves) {
    ReferenceCar car = SpawnReferenceCar();
    const VELK_Settings::BehaviorType& preset = *VELK_Settings::Instance()->SelectedBehaviorType();
    Step(2);
    const VELK_WheelCollider& front = *car.wheels[0];
    const VELK_WheelCollider& rear = *car.wheels[3];
    EXPECT_EQ(front.forwardFrictionCurve_Def.extremumValue, preset.forwardExtremumValue_F);
    EXPECT_EQ(front.sidewaysFrictionCurve_Def.asymptoteValue, preset.sidewaysAsymptoteValue_F);
    EXPECT_EQ(rear.forwardFrictionCurve_Def.extremumValue, preset.forwardExtremumValue_R);
    EXPECT_EQ(rear.sidewaysFrictionCurve_Def.extremumValue, preset.sidewaysExtremumValue_R);
    EXPECT_EQ(rear.driftMode, preset.driftMode);
    // The wheels' own step writes them on with the road's stiffness.
    EXPECT_EQ(Collider(car, 3).sidewaysFriction.extremumValue, preset.sidewaysExtremumValue_R);
    EXPECT_EQ(Collider(car, 3).sidewaysFriction.stiffness,
              VELK_GroundMaterials::Instance()->frictions[0].sidewaysStiffness);
    EXPECT_EQ(car.front->antirollForce, 1500.0f) << "above the preset's minimum";
}

}  // namespace
