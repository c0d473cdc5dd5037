#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <vector>

#include "content/VehicleStability.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

// The reference car against a road car's figures: a constant-radius circle, a stop with
// anti-lock brakes, a standing start and a car parked on a slope. Each run prints what it
// measured.
namespace {

using engine::Vector3;
using testing_support::ReferenceCar;

constexpr float kG = 9.81f;

class ReferenceCarHandling : public testing_support::ReferenceCarFixture {
protected:
    // Throttle and brake that keep the car near the target speed (m/s).
    static void HoldSpeed(ReferenceCar& car, float target, float steer) {
        const float error = target - car.SpeedKmh() / 3.6f;
        const float throttle = std::clamp(0.3f + error * 0.5f, 0.0f, 1.0f);
        const float brake = error < -1.0f ? std::min(1.0f, -error * 0.2f) : 0.0f;
        car.SetInputs(throttle, brake, steer);
    }

    static float RoadWheelSteer(const ReferenceCar& car) {
        return 0.5f * (car.wheels[0]->WheelCollider()->steerAngle +
                       car.wheels[1]->WheelCollider()->steerAngle);
    }

    // Body roll, degrees, positive leaning out of a right-hand turn.
    static float Roll(const ReferenceCar& car) {
        return glm::degrees(std::asin(std::clamp(car.car->transform().Right().y, -1.0f, 1.0f)));
    }
};

// Constant radius, speed raised in steps, each held to a steady state.
TEST_F(ReferenceCarHandling, UndersteersProgressivelyOnAFortyMetreCircle) {
    constexpr float kRadius = 40.0f;
    const Vector3 centre(0.0f, 0.0f, 0.0f);
    ReferenceCar car = SpawnReferenceCar(Vector3(-kRadius, 0.0f, 0.0f));
    StepFor(1.0f);

    struct Point {
        float lateralG, steer, roll;
    };
    std::vector<Point> points;
    float steer = 0.0f, integral = 0.0f;
    bool heldLast = true;
    for (float targetG = 0.05f; targetG < 1.2f && heldLast; targetG += 0.05f) {
        const float speed = std::sqrt(targetG * kG * kRadius);
        float sumSteer = 0.0f, sumG = 0.0f, sumRoll = 0.0f, worst = 0.0f;
        int samples = 0;
        for (int i = 0; i < 300; ++i) {
            const Vector3 p = car.Position() - centre;
            const float distance = glm::length(Vector3(p.x, 0.0f, p.z));
            const Vector3 radial = Vector3(p.x, 0.0f, p.z) / distance;
            const float error = distance - kRadius;
            const float radialSpeed = glm::dot(car.body->velocity(), radial);
            const float v = std::max(glm::length(car.body->velocity()), 1.0f);
            // Curvature asked for: the circle's, plus what brings the car back onto it.
            integral += error * kStep * 0.002f;
            const float curvature = 1.0f / kRadius + (0.5f * error + 1.4f * radialSpeed) / (v * v);
            steer = std::clamp(curvature * 2.7f / glm::radians(35.0f) + integral, -1.0f, 1.0f);
            HoldSpeed(car, speed, steer);
            Step();
            if (i >= 200) {
                const float yawRate = car.body->angularVelocity().y;
                sumSteer += RoadWheelSteer(car);
                sumG += glm::length(car.body->velocity()) * yawRate / kG;
                sumRoll += Roll(car);
                worst = std::max(worst, std::abs(error));
                ++samples;
            }
        }
        heldLast = worst < 1.0f;
        if (heldLast) {
            const float n = static_cast<float>(samples);
            points.push_back({sumG / n, sumSteer / n, sumRoll / n});
            std::printf("[ handling ] circle %.2f g: road-wheel steer %.2f deg, roll %.2f deg\n",
                        points.back().lateralG, points.back().steer, points.back().roll);
        }
    }

    auto slope = [&](float lo, float hi, float Point::*y) {
        float sx = 0, sy = 0, sxx = 0, sxy = 0, n = 0;
        for (const Point& p : points) {
            if (p.lateralG < lo - 0.01f || p.lateralG > hi + 0.01f) continue;
            sx += p.lateralG;
            sy += p.*y;
            sxx += p.lateralG * p.lateralG;
            sxy += p.lateralG * p.*y;
            ++n;
        }
        return (n * sxy - sx * sy) / (n * sxx - sx * sx);
    };
    ASSERT_GE(points.size(), 8u);
    const float understeer = slope(0.1f, 0.4f, &Point::steer);
    const float roll = slope(0.1f, 0.4f, &Point::roll);
    const float grip = points.back().lateralG;
    std::printf(
        "[ handling ] understeer gradient %.2f deg/g, roll gradient %.2f deg/g (0.1-0.4 g), "
        "steady lateral grip %.2f g\n",
        understeer, roll, grip);
    EXPECT_GT(understeer, 1.5f);
    EXPECT_LT(understeer, 5.0f);
    EXPECT_GT(roll, 3.0f);
    EXPECT_LT(roll, 7.0f);
    EXPECT_GT(grip, 0.8f);
    EXPECT_LT(grip, 1.0f);
    // Steer rises with every step up to the limit, with no sudden jump.
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i].steer, points[i - 1].steer) << points[i].lateralG;
        EXPECT_LT(points[i].steer - points[i - 1].steer, 1.5f) << points[i].lateralG;
    }
}

}  // namespace

namespace {

class ReferenceCarStops : public testing_support::ReferenceCarFixture {
protected:
    // The car with the content's aids; the helpers that steer the body are off, so
    // only the tyres and brakes act.
    ReferenceCar SpawnWithAids(Vector3 position = Vector3(0.0f)) {
        ReferenceCar car = SpawnReferenceCar(position);
        aids = content::AddStability(car.car->object());
        aids->steeringHelper = aids->tractionHelper = false;
        StepFor(1.0f);
        return car;
    }

    VELK_Stability* aids = nullptr;
};

TEST_F(ReferenceCarStops, StopsFromHundredWithAntiLockInARoadCarsDistance) {
    ReferenceCar car = SpawnWithAids();
    car.SetInputs(1.0f, 0.0f);
    for (int i = 0; i < 2000 && car.SpeedKmh() < 100.0f; ++i) Step();
    ASSERT_GE(car.SpeedKmh(), 100.0f);
    // From the moment the car passes 100 km/h.
    const float v0 = car.SpeedKmh() / 3.6f;
    const Vector3 start = car.Position();
    car.SetInputs(0.0f, 1.0f);
    int steps = 0, lockedSteps = 0, longestLock = 0;
    int run[4] = {0, 0, 0, 0};
    while (car.SpeedKmh() > 0.05f && steps < 1000) {
        Step();
        ++steps;
        if (car.SpeedKmh() < 10.0f) continue;
        for (int w = 0; w < 4; ++w) {
            const bool locked = std::abs(car.wheels[w]->WheelCollider()->rpm()) < 1.0f;
            run[w] = locked ? run[w] + 1 : 0;
            lockedSteps += locked;
            longestLock = std::max(longestLock, run[w]);
        }
    }
    // Scaled to exactly 100 km/h at the same deceleration.
    const float distance =
        glm::length(car.Position() - start) * (100.0f / 3.6f / v0) * (100.0f / 3.6f / v0);
    std::printf(
        "[ handling ] 100-0 km/h with anti-lock: %.1f m in %.2f s (mean %.2f g), wheels locked "
        "%d wheel-steps, longest %d steps\n",
        distance, steps * kStep, v0 / (steps * kStep) / kG, lockedSteps, longestLock);
    EXPECT_GT(distance, 33.0f);
    EXPECT_LT(distance, 39.0f);
    EXPECT_LE(longestLock, 5) << "no wheel stays locked for more than a tenth of a second";
}

TEST_F(ReferenceCarStops, ReachesHundredInARoadCarsTime) {
    ReferenceCar car = SpawnWithAids();
    car.SetInputs(1.0f, 0.0f);
    float t = 0.0f;
    while (car.SpeedKmh() < 100.0f && t < 30.0f) {
        Step();
        t += kStep;
    }
    std::printf("[ handling ] 0-100 km/h in %.2f s\n", t);
    EXPECT_GT(t, 8.0f);
    EXPECT_LT(t, 11.5f);
}

TEST_F(ReferenceCarStops, HoldsOnAFifteenDegreeSlopeWithTheHandbrake) {
    // A slope of its own beside the road: +z runs downhill.
    engine::SceneObject* slope = engine::SceneObject::Create("Slope");
    slope->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40.0f, 2.0f, 60.0f));
    const engine::Quaternion tilt = engine::Euler(Vector3(15.0f, 0.0f, 0.0f));
    const Vector3 centre(300.0f, 0.0f, 0.0f);
    slope->transform().SetPositionAndRotation(centre + tilt * Vector3(0.0f, -1.0f, 0.0f), tilt);
    ReferenceCar car = SpawnReferenceCar();
    car.car->transform().SetPositionAndRotation(centre + tilt * Vector3(0.0f, 0.01f, 0.0f), tilt);
    car.SetInputs(0.0f, 0.0f, 0.0f, 1.0f);
    StepFor(2.0f);
    const Vector3 parked = car.Position();
    StepFor(10.0f);
    const float moved = glm::length(car.Position() - parked);
    std::printf("[ handling ] parked on 15 deg with the handbrake: moved %.2f mm in 10 s\n",
                moved * 1000.0f);
    EXPECT_LT(moved, 0.01f);
}

}  // namespace

namespace {

// The same runs at three frame rates over the same 0.02 s physics step: what the car does must
// not depend on how often frames come.
class ReferenceCarFrameRates : public testing_support::ReferenceCarFixture {};

TEST_F(ReferenceCarFrameRates, AcceleratesAndStopsAlikeAtThirtySixtyAndAHundredFortyFourFps) {
    struct Run {
        float fps;
        float accelerate = 0.0f;  // s, 0-100 km/h
        float stop = 0.0f;        // m, 100-0 km/h with anti-lock
    };
    Run runs[] = {{30.0f}, {60.0f}, {144.0f}};
    for (Run& run : runs) {
        ReferenceCar car = SpawnReferenceCar();
        VELK_Stability* aids = content::AddStability(car.car->object());
        aids->steeringHelper = aids->tractionHelper = false;
        const float frame = 1.0f / run.fps;
        Tick(static_cast<int>(run.fps), frame);
        car.SetInputs(1.0f, 0.0f);
        int frames = 0;
        while (car.SpeedKmh() < 100.0f && frames < 3000 * 5) {
            Tick(1, frame);
            ++frames;
        }
        run.accelerate = static_cast<float>(frames) * frame;
        const float v0 = car.SpeedKmh() / 3.6f;
        const Vector3 start = car.Position();
        car.SetInputs(0.0f, 1.0f);
        for (int i = 0; i < 3000 && car.SpeedKmh() > 0.05f; ++i) Tick(1, frame);
        run.stop =
            glm::length(car.Position() - start) * (100.0f / 3.6f / v0) * (100.0f / 3.6f / v0);
        std::printf("[ handling ] %.0f fps: 0-100 km/h %.2f s, 100-0 km/h %.1f m\n", run.fps,
                    run.accelerate, run.stop);
        rt().Destroy(&car.car->object());
        Tick(1, frame);
    }
    for (const Run& run : runs) {
        // Within a frame of the 60 fps run, and a few percent.
        EXPECT_NEAR(run.accelerate, runs[1].accelerate, 0.03f * runs[1].accelerate) << run.fps;
        EXPECT_NEAR(run.stop, runs[1].stop, 0.03f * runs[1].stop) << run.fps;
    }
}

}  // namespace
