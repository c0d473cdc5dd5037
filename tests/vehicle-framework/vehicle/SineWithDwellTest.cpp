#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <numbers>
#include <vector>

#include "content/VehicleStability.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"

// The sine-with-dwell manoeuvre of the US stability-control standard on the content's reference
// car with its aids: at 80 km/h a 0.7 Hz sine of the steering wheel that dwells half a second at
// its second peak, amplitudes from 1.5 A in steps of 0.5 A up to the greater of 6.5 A and 270
// degrees, where A is the wheel angle that gives 0.3 g in a slowly increasing steer, both ways.
// The car must stop turning once the wheel is straight again (yaw rate 1.0 s after the end of
// the steer at most 35% of its first peak after the wheel's reversal, 1.75 s after at most 20%)
// and still answer the wheel (1.83 m sideways 1.07 s after the start, from 5 A up).
namespace {

using engine::Vector3;
using testing_support::ReferenceCar;

// The car has no steering wheel: the axle's steer angle is the wheel's over this ratio.
constexpr float kSteeringRatio = 16.0f;
constexpr float kTestSpeed = 80.0f;  // km/h
constexpr float kG = 9.81f;
constexpr float kFrequency = 0.7f;  // Hz
constexpr float kDwell = 0.5f;      // s

// Steering wheel angle of the manoeuvre t seconds after it starts, degrees; direction +1 turns
// right first.
float SineWithDwellAngle(float amplitude, float direction, float t) {
    const float w = 2.0f * std::numbers::pi_v<float> * kFrequency;
    const float secondPeak = 0.75f / kFrequency;
    if (t < 0.0f) return 0.0f;
    if (t < secondPeak) return direction * amplitude * std::sin(w * t);
    if (t < secondPeak + kDwell) return -direction * amplitude;
    if (t < 1.0f / kFrequency + kDwell) return direction * amplitude * std::sin(w * (t - kDwell));
    return 0.0f;
}

struct Sample {
    float t;        // s since the first steer command
    float wheel;    // steering wheel angle, degrees
    float yawRate;  // deg/s, + turning right
    float lateral;  // m/s², along the body's horizontal right axis
};

// Value of a sampled quantity at time t, linearly interpolated.
template <class Get>
float At(const std::vector<Sample>& samples, float t, Get get) {
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].t < t) continue;
        const float f = (t - samples[i - 1].t) / (samples[i].t - samples[i - 1].t);
        return get(samples[i - 1]) + f * (get(samples[i]) - get(samples[i - 1]));
    }
    return get(samples.back());
}

struct Result {
    float ratioAt1 = 0.0f;      // yaw rate 1.0 s after the end of the steer over the peak
    float ratioAt175 = 0.0f;    // 1.75 s after
    float displacement = 0.0f;  // m towards the first steer, 1.07 s after the start
    float peakYaw = 0.0f;       // deg/s
};

// The standard's figures from one run's samples. The beginning of the steer is where the wheel
// first reaches 5 degrees, its end where the wheel comes back to zero after the dwell; the peak is
// the first local peak of the yaw rate after the wheel's reversal; the displacement is the lateral
// acceleration at the centre of mass integrated twice from the beginning of the steer.
Result Evaluate(const std::vector<Sample>& s, float direction) {
    Result result;
    std::size_t i = 1;
    while (i < s.size() && direction * s[i].wheel < 5.0f) ++i;
    const float beginSteer = s[i - 1].t + (5.0f - direction * s[i - 1].wheel) /
                                              (direction * (s[i].wheel - s[i - 1].wheel)) *
                                              (s[i].t - s[i - 1].t);
    // The reversal, then the dwell's far side, then the return to zero.
    while (i < s.size() && direction * s[i].wheel >= 0.0f) ++i;
    const std::size_t reversal = i;
    while (i < s.size() && direction * s[i].wheel < 0.0f) ++i;
    const float endSteer = s[i - 1].t + (0.0f - s[i - 1].wheel) / (s[i].wheel - s[i - 1].wheel) *
                                            (s[i].t - s[i - 1].t);

    for (std::size_t k = reversal; k + 1 < s.size(); ++k) {
        const float y = -direction * s[k].yawRate;
        if (y > 0.0f && y >= -direction * s[k - 1].yawRate && y > -direction * s[k + 1].yawRate) {
            result.peakYaw = s[k].yawRate;
            break;
        }
    }
    if (result.peakYaw == 0.0f) return result;
    auto yaw = [](const Sample& x) { return x.yawRate; };
    result.ratioAt1 = At(s, endSteer + 1.0f, yaw) / result.peakYaw;
    result.ratioAt175 = At(s, endSteer + 1.75f, yaw) / result.peakYaw;

    // Lateral speed and displacement, both zero at the beginning of the steer.
    float v = 0.0f, y = 0.0f;
    float lastA = At(s, beginSteer, [](const Sample& x) { return x.lateral; });
    float lastT = beginSteer;
    const float end = beginSteer + 1.07f;
    for (const Sample& x : s) {
        if (x.t <= beginSteer) continue;
        const float t = std::min(x.t, end);
        const float a = t < x.t ? At(s, t, [](const Sample& z) { return z.lateral; }) : x.lateral;
        const float dt = t - lastT;
        const float v1 = v + 0.5f * (a + lastA) * dt;
        y += 0.5f * (v + v1) * dt;
        v = v1;
        lastA = a;
        lastT = t;
        if (t >= end) break;
    }
    result.displacement = direction * y;
    return result;
}

class SineWithDwell : public testing_support::ReferenceCarFixture {
protected:
    // The reference car with the content's aids, settled with the preset applied, far back on
    // the road so each run has room.
    ReferenceCar Spawn(bool stabilityControl) {
        ReferenceCar car = SpawnReferenceCar(Vector3(0.0f, 0.0f, -1850.0f));
        aids = content::AddStability(car.car->object());
        StepFor(1.0f);
        aids->ESP = stabilityControl;
        return car;
    }

    void Remove(ReferenceCar& car) {
        rt().Destroy(&car.car->object());
        Step();
    }

    static void SteerWheel(ReferenceCar& car, float degrees, float throttle = 0.0f,
                           float brake = 0.0f) {
        car.SetInputs(throttle, brake, degrees / kSteeringRatio / car.front->maxSteerAngle);
    }

    static Sample Measure(const ReferenceCar& car, float t, Vector3 lastVelocity) {
        const engine::Transform& body = car.car->transform();
        const Vector3 right = glm::normalize(Vector3(body.Right().x, 0.0f, body.Right().z));
        return {t, car.front->steerAngle * kSteeringRatio,
                glm::degrees(car.body->angularVelocity().y),
                glm::dot(car.body->velocity() - lastVelocity, right) / kStep};
    }

    // Throttle that holds the test speed, steering as given.
    static void Hold(ReferenceCar& car, float wheel) {
        const float error = kTestSpeed - car.SpeedKmh();
        SteerWheel(car, wheel, std::clamp(0.15f + error * 0.2f, 0.0f, 1.0f),
                   error < -2.0f ? std::min(1.0f, -error * 0.05f) : 0.0f);
    }

    void ReachTestSpeed(ReferenceCar& car) {
        car.SetInputs(1.0f, 0.0f);
        for (int i = 0; i < 1500 && car.SpeedKmh() < kTestSpeed; ++i) Step();
        for (int i = 0; i < 100; ++i) {
            Hold(car, 0.0f);
            Step();
        }
    }

    // Wheel angle for 0.3 g, from the slowly increasing steer (13.5 deg/s at the wheel, the
    // speed held): the regression of the wheel on the lateral acceleration between 0.1 and
    // 0.375 g, read at 0.3 g.
    float SlowlyIncreasingSteer(float direction) {
        ReferenceCar car = Spawn(true);
        ReachTestSpeed(car);
        float sx = 0, sy = 0, sxx = 0, sxy = 0, n = 0;
        Vector3 last = car.body->velocity();
        for (int i = 1; i < 500; ++i) {
            Hold(car, direction * 13.5f * static_cast<float>(i) * kStep);
            Step();
            const Sample x = Measure(car, 0.0f, last);
            last = car.body->velocity();
            const float g = direction * x.lateral / kG;
            if (g > 0.5f) break;
            if (g < 0.1f || g > 0.375f) continue;
            sx += g;
            sy += direction * x.wheel;
            sxx += g * g;
            sxy += g * direction * x.wheel;
            ++n;
        }
        Remove(car);
        const float slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        return (sy - slope * sx) / n + slope * 0.3f;
    }

    Result Run(float amplitude, float direction, bool stabilityControl) {
        ReferenceCar car = Spawn(stabilityControl);
        ReachTestSpeed(car);
        EXPECT_NEAR(car.SpeedKmh(), kTestSpeed, 2.0f);
        std::vector<Sample> samples;
        Vector3 last = car.body->velocity();
        samples.push_back(Measure(car, 0.0f, last));
        // Coasting in gear from the first command on; 1.75 s after the end of the steer and a
        // little more.
        for (int i = 0; i < 200; ++i) {
            SteerWheel(car,
                       SineWithDwellAngle(amplitude, direction, static_cast<float>(i) * kStep));
            Step();
            samples.push_back(Measure(car, static_cast<float>(i + 1) * kStep, last));
            last = car.body->velocity();
        }
        Remove(car);
        return Evaluate(samples, direction);
    }

    VELK_Stability* aids = nullptr;
};

struct Series {
    std::vector<float> amplitudes;  // degrees at the wheel
    float a = 0.0f;
};

// 1.5 A, then steps of 0.5 A up to the final run at the greater of 6.5 A and 270 degrees (300
// degrees when 6.5 A would pass it).
Series Amplitudes(float a) {
    Series series;
    series.a = a;
    const float last = 6.5f * a > 300.0f ? 300.0f : std::max(6.5f * a, 270.0f);
    for (float k = 1.5f; k * a < last; k += 0.5f) series.amplitudes.push_back(k * a);
    series.amplitudes.push_back(last);
    return series;
}

TEST_F(SineWithDwell, StabilityControlStopsTheYawAndTheCarStillAnswersTheWheel) {
    const float right = SlowlyIncreasingSteer(1.0f);
    const float left = SlowlyIncreasingSteer(-1.0f);
    const float a = std::round(0.5f * (right + left) * 10.0f) / 10.0f;
    std::printf(
        "[ sine with dwell ] A = %.1f deg at the wheel (right %.1f, left %.1f), ratio %g:1\n", a,
        right, left, kSteeringRatio);
    ASSERT_GT(a, 10.0f);
    ASSERT_LT(a, 60.0f);
    const Series series = Amplitudes(a);

    for (bool control : {false, true}) {
        float worst1 = -1e9f, worst175 = -1e9f, leastDisplacement = 1e9f;
        for (float direction : {-1.0f, 1.0f}) {
            for (float amplitude : series.amplitudes) {
                const Result r = Run(amplitude, direction, control);
                const bool responsive = amplitude >= 5.0f * a - 0.01f;
                std::printf(
                    "[ sine with dwell ] control %s, %s %5.1f deg (%.1f A): peak %6.1f deg/s, "
                    "1.0 s %5.1f%%, 1.75 s %5.1f%%, lateral %.2f m\n",
                    control ? "on " : "off", direction > 0 ? "right" : "left ", amplitude,
                    amplitude / a, r.peakYaw, 100.0f * r.ratioAt1, 100.0f * r.ratioAt175,
                    r.displacement);
                worst1 = std::max(worst1, r.ratioAt1);
                worst175 = std::max(worst175, r.ratioAt175);
                if (responsive) leastDisplacement = std::min(leastDisplacement, r.displacement);
                if (!control) continue;
                SCOPED_TRACE(testing::Message()
                             << (direction > 0 ? "right " : "left ") << amplitude << " deg");
                EXPECT_LE(r.ratioAt1, 0.35f);
                EXPECT_LE(r.ratioAt175, 0.20f);
                if (responsive) {
                    EXPECT_GE(r.displacement, 1.83f);
                }
            }
        }
        std::printf(
            "[ sine with dwell ] control %s: worst yaw rate 1.0 s after %.1f%%, 1.75 s after "
            "%.1f%%, least lateral displacement %.2f m\n",
            control ? "on " : "off", 100.0f * worst1, 100.0f * worst175, leastDisplacement);
    }
}

}  // namespace
