#include "tests/support/SineWithDwell.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace testing_support {

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;
constexpr float kFrequency = 0.7f;  // Hz
constexpr float kDwell = 0.5f;      // s

// Steering wheel angle t seconds after the manoeuvre starts, degrees.
float WheelAngle(float amplitude, float direction, float t) {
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
    float lateral;  // m/s² along the body's horizontal right axis (the roll taken out)
};

template <class Get>
float At(const std::vector<Sample>& samples, float t, Get get) {
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].t < t) continue;
        const float f = (t - samples[i - 1].t) / (samples[i].t - samples[i - 1].t);
        return get(samples[i - 1]) + f * (get(samples[i]) - get(samples[i - 1]));
    }
    return get(samples.back());
}

float Lateral(const Sample& x) {
    return x.lateral;
}

float YawRate(const Sample& x) {
    return x.yawRate;
}

// The beginning of the steer is where the wheel first reaches 5 degrees, its end where the wheel
// comes back to zero after the dwell; the peak is the first local peak of the yaw rate after the
// wheel's reversal; the displacement is the lateral acceleration integrated twice from the
// beginning of the steer.
SineWithDwell::Result Evaluate(const std::vector<Sample>& s, float direction) {
    SineWithDwell::Result result;
    std::size_t i = 1;
    while (i < s.size() && direction * s[i].wheel < 5.0f) ++i;
    if (i == s.size()) return result;
    const float beginSteer = s[i - 1].t + (5.0f - direction * s[i - 1].wheel) /
                                              (direction * (s[i].wheel - s[i - 1].wheel)) *
                                              (s[i].t - s[i - 1].t);
    while (i < s.size() && direction * s[i].wheel >= 0.0f) ++i;
    const std::size_t reversal = i;
    while (i < s.size() && direction * s[i].wheel < 0.0f) ++i;
    if (i == s.size()) return result;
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
    result.ratioAt1 = At(s, endSteer + 1.0f, YawRate) / result.peakYaw;
    result.ratioAt175 = At(s, endSteer + 1.75f, YawRate) / result.peakYaw;

    // Lateral speed and displacement, both zero at the beginning of the steer.
    float v = 0.0f, y = 0.0f;
    float lastA = At(s, beginSteer, Lateral);
    float lastT = beginSteer;
    const float end = beginSteer + 1.07f;
    for (const Sample& x : s) {
        if (x.t <= beginSteer) continue;
        const float t = std::min(x.t, end);
        const float a = t < x.t ? At(s, t, Lateral) : x.lateral;
        const float v1 = v + 0.5f * (a + lastA) * (t - lastT);
        y += 0.5f * (v + v1) * (t - lastT);
        v = v1;
        lastA = a;
        lastT = t;
        if (t >= end) break;
    }
    result.displacement = direction * y;
    return result;
}

float SpeedKmh(const SineWithDwell::Car& car) {
    return glm::dot(car.body->velocity(), car.controller->transform().Forward()) * 3.6f;
}

void SteerWheel(const SineWithDwell::Car& car, float degrees, float throttle = 0.0f,
                float brake = 0.0f) {
    car.inputs(throttle, brake, degrees / SineWithDwell::kSteeringRatio / car.front->maxSteerAngle);
}

Sample Measure(const SineWithDwell::Car& car, float t, Vector3 lastVelocity) {
    const engine::Transform& body = car.controller->transform();
    const Vector3 right = glm::normalize(Vector3(body.Right().x, 0.0f, body.Right().z));
    return {t, car.front->steerAngle * SineWithDwell::kSteeringRatio,
            glm::degrees(car.body->angularVelocity().y),
            glm::dot(car.body->velocity() - lastVelocity, right) / kStep};
}

// Throttle that holds the test speed, steering as given.
void Hold(const SineWithDwell::Car& car, float wheel) {
    const float error = SineWithDwell::kTestSpeed - SpeedKmh(car);
    SteerWheel(car, wheel, std::clamp(0.15f + error * 0.2f, 0.0f, 1.0f),
               error < -2.0f ? std::min(1.0f, -error * 0.05f) : 0.0f);
}

}  // namespace

SineWithDwell::SineWithDwell(std::function<Car(bool)> spawn, std::function<void(Car&)> remove,
                             std::function<void()> step)
    : spawn_(std::move(spawn)), remove_(std::move(remove)), step_(std::move(step)) {}

void SineWithDwell::ReachTestSpeed(Car& car) {
    car.inputs(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < 1500 && SpeedKmh(car) < kTestSpeed; ++i) step_();
    for (int i = 0; i < 100; ++i) {
        Hold(car, 0.0f);
        step_();
    }
}

float SineWithDwell::SlowlyIncreasingSteer(float direction) {
    Car car = spawn_(true);
    ReachTestSpeed(car);
    float sx = 0, sy = 0, sxx = 0, sxy = 0, n = 0;
    Vector3 last = car.body->velocity();
    for (int i = 1; i < 500; ++i) {
        Hold(car, direction * 13.5f * static_cast<float>(i) * kStep);
        step_();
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
    remove_(car);
    if (n < 2.0f) return 0.0f;
    const float slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return (sy - slope * sx) / n + slope * 0.3f;
}

float SineWithDwell::SlowlyIncreasingSteer() {
    const float mean = 0.5f * (SlowlyIncreasingSteer(1.0f) + SlowlyIncreasingSteer(-1.0f));
    return std::round(mean * 10.0f) / 10.0f;
}

std::vector<float> SineWithDwell::Amplitudes(float a) {
    // The final run at 300 degrees when 6.5 A would pass it.
    const float last = 6.5f * a > 300.0f ? 300.0f : std::max(6.5f * a, 270.0f);
    std::vector<float> amplitudes;
    for (float k = 1.5f; k * a < last; k += 0.5f) amplitudes.push_back(k * a);
    amplitudes.push_back(last);
    return amplitudes;
}

SineWithDwell::Result SineWithDwell::Run(float amplitude, float direction, bool stabilityControl) {
    Car car = spawn_(stabilityControl);
    ReachTestSpeed(car);
    const float entrySpeed = SpeedKmh(car);
    std::vector<Sample> samples;
    Vector3 last = car.body->velocity();
    samples.push_back(Measure(car, 0.0f, last));
    // Coasting in gear from the first command on, to 1.75 s after the end of the steer and a
    // little more.
    for (int i = 0; i < 200; ++i) {
        SteerWheel(car, WheelAngle(amplitude, direction, static_cast<float>(i) * kStep));
        step_();
        samples.push_back(Measure(car, static_cast<float>(i + 1) * kStep, last));
        last = car.body->velocity();
    }
    remove_(car);
    Result result = Evaluate(samples, direction);
    result.entrySpeed = entrySpeed;
    return result;
}

}  // namespace testing_support
