#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

#include "content/VehicleStability.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

// The aids on the content's reference car, driven by scripted pedals on a flat road: each run is
// made with the aid on and off, and prints what it measured.
namespace {

using engine::Vector3;
using testing_support::ReferenceCar;

class StabilityDrive : public testing_support::ReferenceCarFixture {
protected:
    // The car with the content's aids, settled at rest with the preset applied.
    ReferenceCar Spawn(Vector3 position = Vector3(0.0f)) {
        ReferenceCar car = SpawnReferenceCar(position);
        aids = content::AddStability(car.car->object());
        StepFor(1.0f);
        return car;
    }

    void AccelerateTo(ReferenceCar& car, float kmh) {
        car.SetInputs(1.0f, 0.0f);
        for (int i = 0; i < 2000 && car.SpeedKmh() < kmh; ++i) Step();
        ASSERT_GE(car.SpeedKmh(), kmh);
    }

    struct Stop {
        float distance = 0.0f;
        float headingChange = 0.0f;
        // Share of wheel steps above 10 km/h with the wheel stopped (slip ratio -0.9 or below),
        // front and rear.
        float lockedFront = 0.0f;
        float lockedRear = 0.0f;
        // Mean and deepest braking slip the ground reported above 10 km/h.
        float meanSlip = 0.0f;
        float peakSlip = 0.0f;
        // Largest angle between the heading and the path above 10 km/h, degrees.
        float bodySlip = 0.0f;
    };
    // Full brake from the current speed, steering as given, until the car stands.
    Stop BrakeToAStop(ReferenceCar& car, float steer) {
        Stop stop;
        const Vector3 start = car.Position();
        const float heading = car.Heading();
        int locked[2] = {0, 0};
        int samples = 0;
        car.SetInputs(0.0f, 1.0f, steer);
        for (int i = 0; i < 1000 && car.SpeedKmh() > 0.1f; ++i) {
            Step();
            if (car.SpeedKmh() < 10.0f) continue;
            const Vector3 v = car.body->velocity();
            const engine::Transform& t = car.car->transform();
            stop.bodySlip =
                std::max(stop.bodySlip, std::abs(glm::degrees(std::atan2(
                                            glm::dot(v, t.Right()), glm::dot(v, t.Forward())))));
            for (std::size_t w = 0; w < 4; ++w) {
                const float slip = car.wheels[w]->wheelHit.forwardSlip;
                stop.peakSlip = std::min(stop.peakSlip, slip);
                stop.meanSlip += slip;
                locked[w / 2] += slip <= -0.9f;
            }
            ++samples;
        }
        stop.distance = glm::length(car.Position() - start);
        stop.headingChange = engine::DeltaAngle(heading, car.Heading());
        const float n = static_cast<float>(std::max(samples, 1));
        stop.lockedFront = static_cast<float>(locked[0]) / (2.0f * n);
        stop.lockedRear = static_cast<float>(locked[1]) / (2.0f * n);
        stop.meanSlip /= 4.0f * n;
        return stop;
    }

    VELK_Stability* aids = nullptr;
};

TEST_F(StabilityDrive, AntiLockStopsFromHundredWithoutLockingAndStaysSteerable) {
    struct Run {
        bool abs;
        float steer;
        Stop stop;
    };
    Run runs[] = {{true, 0.0f, {}}, {false, 0.0f, {}}, {true, 0.3f, {}}, {false, 0.3f, {}}};
    for (Run& run : runs) {
        ReferenceCar car = Spawn();
        // The tyres alone steer: the helpers would turn the body whatever the wheels do.
        aids->steeringHelper = aids->tractionHelper = false;
        aids->ABS = run.abs;
        AccelerateTo(car, 100.0f);
        run.stop = BrakeToAStop(car, run.steer);
        std::printf(
            "[ stability ] 100-0 km/h, anti-lock %s, steering %.1f: %.1f m, locked front %.0f%% "
            "rear %.0f%% of the time, braking slip mean %.2f peak %.2f, heading change %.1f "
            "deg, body slip up to %.1f deg\n",
            run.abs ? "on " : "off", run.steer, run.stop.distance, 100.0f * run.stop.lockedFront,
            100.0f * run.stop.lockedRear, run.stop.meanSlip, run.stop.peakSlip,
            run.stop.headingChange, run.stop.bodySlip);
        rt().Destroy(&car.car->object());
        Step();
    }
    for (int steered = 0; steered < 2; ++steered) {
        SCOPED_TRACE(steered ? "steered" : "straight");
        const Stop& on = runs[2 * steered].stop;
        const Stop& off = runs[2 * steered + 1].stop;
        // A wheel may touch lock for a step before the smoothed slip calls the release; steered,
        // the front tyres' sideways slip leaves less grip for the brakes, and they touch it more.
        EXPECT_LT(std::max(on.lockedFront, on.lockedRear), steered ? 0.3f : 0.05f);
        EXPECT_GT(std::max(off.lockedFront, off.lockedRear), 0.8f) << "without it they lock";
        EXPECT_GT(on.meanSlip, -0.4f);
        EXPECT_LT(off.meanSlip, -0.5f);
        EXPECT_GT(on.distance, 25.0f);
    }
    EXPECT_LT(runs[0].stop.distance, runs[1].stop.distance)
        << "rolling tyres grip better than sliding ones";
    // Steered while braking, the car turns with its tail behind it; without anti-lock the locked
    // front tyres have no grip left to steer with, and push it on.
    EXPECT_GT(runs[2].stop.headingChange, 20.0f);
    EXPECT_LT(runs[2].stop.bodySlip, 10.0f);
    EXPECT_LT(std::abs(runs[3].stop.headingChange), 0.5f * runs[2].stop.headingChange);
    EXPECT_LT(std::abs(runs[0].stop.headingChange), 0.5f) << "and straight on without steering";
}

TEST_F(StabilityDrive, TractionControlHoldsTheDrivenWheelsNearItsThreshold) {
    struct Run {
        bool tcs;
        float launchPeak = 0.0f;  // the first half second
        float peak = 0.0f;        // after it
        float mean = 0.0f;
        float speed = 0.0f;
    };
    Run runs[] = {{true}, {false}};
    for (Run& run : runs) {
        ReferenceCar car = Spawn();
        aids->TCS = run.tcs;
        // A wet road: the engine can spin the front tyres in first gear.
        for (auto& ground : VELK_GroundMaterials::Instance()->frictions)
            ground.forwardStiffness = ground.sidewaysStiffness = 0.4f;
        car.SetInputs(1.0f, 0.0f);
        float sum = 0.0f;
        int samples = 0;
        for (int i = 0; i < 150; ++i) {  // three seconds
            Step();
            for (const VELK_WheelCollider* wheel : {car.wheels[0], car.wheels[1]}) {
                const float slip = wheel->wheelSlipAmountForward;
                if (i < 25) {
                    run.launchPeak = std::max(run.launchPeak, slip);
                    continue;
                }
                run.peak = std::max(run.peak, slip);
                sum += slip;
                ++samples;
            }
        }
        run.mean = sum / static_cast<float>(samples);
        run.speed = car.SpeedKmh();
        std::printf(
            "[ stability ] full-throttle launch on a wet road, traction control %s: driven-wheel "
            "slip peak %.2f in the first 0.5 s, then peak %.2f mean %.2f; %.1f km/h after 3 s\n",
            run.tcs ? "on " : "off", run.launchPeak, run.peak, run.mean, run.speed);
        rt().Destroy(&car.car->object());
        Step();
    }
    const float threshold = 0.35f;
    EXPECT_GT(runs[0].mean, 0.5f * threshold);
    EXPECT_LT(runs[0].mean, 2.5f * threshold);
    // Reading the smoothed slip, it lets go late and pulses: past the tyre's peak a wheel spins
    // up within a step, and the cut then lasts until the smoothed slip has come down.
    EXPECT_LT(runs[0].peak, 10.0f * threshold);
    EXPECT_GT(runs[1].mean, 10.0f * threshold) << "without it the wheels spin";
    EXPECT_GT(runs[0].speed, 0.9f * runs[1].speed) << "and the car pulls about as hard";
}

TEST_F(StabilityDrive, StabilityControlBrakesTheOuterWheelsInASidewaysSlide) {
    ReferenceCar car = Spawn(Vector3(-30.0f, 0.0f, 0.0f));
    aids->steeringHelper = aids->tractionHelper = false;
    AccelerateTo(car, 60.0f);
    car.SetInputs(0.0f, 0.0f);
    // The nose swung 25 degrees right of the path: a right-hand corner with the tail out.
    const Vector3 velocity = car.body->velocity();
    car.car->transform().SetRotation(engine::Euler(Vector3(0.0f, 25.0f, 0.0f)));
    car.body->SetVelocity(velocity);
    car.body->SetAngularVelocity(Vector3(0.0f, 0.5f, 0.0f));

    float outerFront = 0.0f, innerFront = 0.0f, outerRear = 0.0f, innerRear = 0.0f;
    bool engaged = false;
    for (int i = 0; i < 25; ++i) {
        Step();
        engaged = engaged || aids->ESPEngaged;
        outerFront = std::max(outerFront, car.wheels[0]->WheelCollider()->brakeTorque);
        innerFront = std::max(innerFront, car.wheels[1]->WheelCollider()->brakeTorque);
        outerRear = std::max(outerRear, car.wheels[2]->WheelCollider()->brakeTorque);
        innerRear = std::max(innerRear, car.wheels[3]->WheelCollider()->brakeTorque);
    }
    std::printf(
        "[ stability ] sideways at 60 km/h: brake torque outer front %.0f, inner front %.0f, "
        "outer rear %.0f, inner rear %.0f N m\n",
        outerFront, innerFront, outerRear, innerRear);
    EXPECT_TRUE(engaged);
    EXPECT_GT(outerFront, 50.0f);
    EXPECT_EQ(innerFront, 0.0f);
    EXPECT_EQ(innerRear, 0.0f);
}

}  // namespace
