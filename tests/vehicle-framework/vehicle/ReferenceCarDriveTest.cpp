#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

#include "engine/math/Conventions.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Skidmarks.h"
#include "vehicle-framework/vehicle/VELK_SkidmarksManager.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

// The content's reference car driven by scripted pedals and steering on a flat road at a 0.02 s
// step. The ranges are those a real 1,400 kg saloon of about 125 kW falls in; each run prints
// what it measured.
namespace {

using testing_support::ReferenceCar;

class ReferenceCarDrive : public testing_support::ReferenceCarFixture {
protected:
    // Full throttle from rest until 100 km/h; the time, or a negative value after 30 s.
    float AccelerateTo100(ReferenceCar& car, int* topGear = nullptr, bool* gearsOnlyUp = nullptr) {
        car.SetInputs(1.0f, 0.0f);
        int gear = car.car->currentGear;
        bool onlyUp = true;
        float t = 0.0f;
        while (car.SpeedKmh() < 100.0f) {
            if (t > 30.0f) return -1.0f;
            Step();
            t += kStep;
            if (car.car->currentGear < gear) onlyUp = false;
            gear = std::max(gear, car.car->currentGear);
        }
        if (topGear) *topGear = gear;
        if (gearsOnlyUp) *gearsOnlyUp = onlyUp;
        return t;
    }

    struct Stop {
        float seconds = 0.0f;
        float distance = 0.0f;
        float headingChange = 0.0f;
        // Off the line it started on.
        float sideways = 0.0f;
        // Steps times wheels that skidded.
        int skiddingSteps = 0;
    };

    // Brakes at that pedal until the car stands.
    Stop StopFrom100(ReferenceCar& car, float brake) {
        const engine::Vector3 start = car.Position();
        const engine::Vector3 right = car.car->transform().Right();
        const float heading = car.Heading();
        car.SetInputs(0.0f, brake);
        Stop stop;
        while (car.SpeedKmh() > 0.05f && stop.seconds < 15.0f) {
            Step();
            stop.seconds += kStep;
            for (const VELK_WheelCollider* wheel : car.wheels)
                stop.skiddingSteps += wheel->isSkidding;
        }
        stop.distance = glm::length(car.Position() - start);
        stop.headingChange = car.Heading() - heading;
        stop.sideways = glm::dot(car.Position() - start, right);
        return stop;
    }

    // Throttle and brake that keep the car near the target speed.
    static void HoldSpeed(ReferenceCar& car, float targetKmh, float steer) {
        const float error = targetKmh - car.SpeedKmh();
        const float throttle = std::clamp(error * 0.2f, 0.0f, 1.0f);
        const float brake = error < -3.0f ? std::min(1.0f, -error * 0.05f) : 0.0f;
        car.SetInputs(throttle, brake, steer);
    }
};

TEST_F(ReferenceCarDrive, ReachesHundredInAPlausibleTimeShiftingUp) {
    ReferenceCar car = SpawnReferenceCar();
    StepFor(1.0f);
    ASSERT_NEAR(car.Position().y, 0.0f, 0.02f) << "settles at its authored ride height";
    ASSERT_EQ(car.car->currentGear, 0);

    int topGear = 0;
    bool onlyUp = false;
    const float seconds = AccelerateTo100(car, &topGear, &onlyUp);
    std::printf("[ reference car ] 0-100 km/h in %.2f s, top gear used %d\n", seconds, topGear + 1);
    EXPECT_GT(seconds, 7.0f);
    EXPECT_LT(seconds, 12.0f);
    EXPECT_TRUE(onlyUp) << "no down-shift under full throttle";
    EXPECT_GE(topGear, 2) << "100 km/h lies beyond second gear";
    EXPECT_NEAR(car.car->wheelRPM2Speed, car.SpeedKmh(), 3.0f)
        << "the driven wheels roll with the road";
    EXPECT_NEAR(car.Position().x, 0.0f, 0.3f) << "straight on";
}

TEST_F(ReferenceCarDrive, BrakesFromHundredToAStopInAStraightLineAndHolds) {
    ReferenceCar car = SpawnReferenceCar();
    StepFor(1.0f);
    ASSERT_GT(AccelerateTo100(car), 0.0f);

    // A firm stop short of locking the wheels, as a driver without anti-lock brakes makes it.
    const Stop stop = StopFrom100(car, 0.6f);
    std::printf(
        "[ reference car ] 100-0 km/h at 0.6 brake: %.2f s over %.1f m, heading change "
        "%.2f deg\n",
        stop.seconds, stop.distance, stop.headingChange);
    EXPECT_GT(stop.distance, 40.0f);
    EXPECT_LT(stop.distance, 65.0f);
    EXPECT_LT(std::abs(stop.headingChange), 1.0f);
    EXPECT_LT(std::abs(stop.sideways), 0.3f);
    EXPECT_EQ(stop.skiddingSteps, 0);

    // Held on the brake, it stays where it stopped: no creep, no roll back.
    const engine::Vector3 stopped = car.Position();
    StepFor(3.0f);
    EXPECT_LT(glm::length(car.Position() - stopped), 0.03f);
    EXPECT_LT(std::abs(car.SpeedKmh()), 0.1f);
}

TEST_F(ReferenceCarDrive, AHardStopLocksTheWheelsAndLaysSkidMarks) {
    ReferenceCar car = SpawnReferenceCar();
    StepFor(1.0f);
    ASSERT_GT(AccelerateTo100(car), 0.0f);

    const Stop stop = StopFrom100(car, 1.0f);
    VELK_SkidmarksManager* marks = VELK_SkidmarksManager::Existing();
    ASSERT_NE(marks, nullptr);
    const VELK_Skidmarks* road = marks->skidmarks.at(0).Get();
    ASSERT_NE(road, nullptr);
    std::printf(
        "[ reference car ] 100-0 km/h at full brake: %.2f s over %.1f m, %d skid-mark "
        "sections\n",
        stop.seconds, stop.distance, road->numMarks);
    // Locked tyres keep the grip of the curve's far end; the stop stays straight.
    EXPECT_GT(stop.distance, 40.0f);
    EXPECT_LT(stop.distance, 80.0f);
    EXPECT_LT(std::abs(stop.headingChange), 2.0f);
    EXPECT_LT(std::abs(stop.sideways), 0.5f);
    EXPECT_GT(stop.skiddingSteps, 100);
    EXPECT_GT(road->numMarks, 100);
    EXPECT_GT(road->mesh->vertexCount(), 0);
}

TEST_F(ReferenceCarDrive, HoldsASteadyFiftyCircleWithoutSpinning) {
    // Room for the circle on the 100 m wide road: it runs to the right of the start.
    ReferenceCar car = SpawnReferenceCar(engine::Vector3(-40.0f, 0.0f, 0.0f));
    StepFor(1.0f);
    for (int i = 0; i < 300; ++i) {
        HoldSpeed(car, 50.0f, 0.0f);
        Step();
    }
    // Settle into the circle, then measure over ten seconds.
    for (int i = 0; i < 250; ++i) {
        HoldSpeed(car, 50.0f, 0.15f);
        Step();
    }
    float minRadius = 1e9f, maxRadius = 0.0f, maxSlip = 0.0f, minSpeed = 1e9f, maxSpeed = 0.0f;
    const float startHeading = car.Heading();
    float turned = 0.0f, lastHeading = startHeading;
    bool skidded = false;
    for (int i = 0; i < 500; ++i) {
        HoldSpeed(car, 50.0f, 0.15f);
        Step();
        const engine::Vector3 v = car.body->velocity();
        const engine::Transform& t = car.car->transform();
        const float yawRate = car.body->angularVelocity().y;
        const float radius = glm::length(v) / std::max(std::abs(yawRate), 1e-4f);
        minRadius = std::min(minRadius, radius);
        maxRadius = std::max(maxRadius, radius);
        maxSlip = std::max(
            maxSlip,
            std::abs(glm::degrees(std::atan2(glm::dot(v, t.Right()), glm::dot(v, t.Forward())))));
        minSpeed = std::min(minSpeed, car.SpeedKmh());
        maxSpeed = std::max(maxSpeed, car.SpeedKmh());
        turned += engine::DeltaAngle(lastHeading, car.Heading());
        lastHeading = car.Heading();
        for (const VELK_WheelCollider* wheel : car.wheels) skidded = skidded || wheel->isSkidding;
    }
    const float radius = 0.5f * (minRadius + maxRadius);
    const float lateral = (50.0f / 3.6f) * (50.0f / 3.6f) / radius;
    std::printf(
        "[ reference car ] 50 km/h circle: radius %.1f-%.1f m (%.2f g), speed %.1f-%.1f "
        "km/h, body slip up to %.2f deg, turned %.0f deg in 10 s\n",
        minRadius, maxRadius, lateral / 9.81f, minSpeed, maxSpeed, maxSlip, turned);
    EXPECT_GT(minSpeed, 47.0f);
    EXPECT_LT(maxSpeed, 53.0f);
    EXPECT_LT(maxRadius - minRadius, 0.05f * radius) << "a steady circle";
    EXPECT_GT(lateral, 3.0f) << "a real corner, not a drift of the heading";
    EXPECT_LT(maxSlip, 5.0f) << "the tail stays behind the car";
    EXPECT_GT(turned, 0.0f) << "positive steering turns right";
    EXPECT_FALSE(skidded);
}

}  // namespace
