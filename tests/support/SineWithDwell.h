#pragma once

#include <functional>
#include <vector>

class VELK_Axle;
class VELK_CarController;

namespace engine {
class Rigidbody;
}

namespace testing_support {

// The sine-with-dwell manoeuvre of the US stability-control standard, driven on any car of the
// framework: at 80 km/h, coasting in gear, a 0.7 Hz sine of the steering wheel that dwells half
// a second at its second peak. A is the wheel angle that gives 0.3 g in a slowly increasing steer;
// the series runs from 1.5 A in steps of 0.5 A up to the greater of 6.5 A and 270 degrees. The
// cars have no steering wheel: the front axle's steer angle is the wheel's over kSteeringRatio.
class SineWithDwell {
public:
    static constexpr float kSteeringRatio = 16.0f;
    static constexpr float kTestSpeed = 80.0f;  // km/h

    struct Car {
        VELK_CarController* controller = nullptr;
        engine::Rigidbody* body = nullptr;
        VELK_Axle* front = nullptr;
        // Throttle, brake and steering (-1..1) as the driver's inputs.
        std::function<void(float, float, float)> inputs;
    };

    // The standard's figures of one run.
    struct Result {
        // Yaw rate 1.0 s and 1.75 s after the end of the steer over its first peak after the
        // wheel's reversal (at most 0.35 and 0.2).
        float ratioAt1 = 0.0f;
        float ratioAt175 = 0.0f;
        // Metres towards the first steer 1.07 s after its beginning (at least 1.83 from 5 A up).
        float displacement = 0.0f;
        float peakYaw = 0.0f;     // deg/s
        float entrySpeed = 0.0f;  // km/h as the steer begins, 80 ± 2
    };

    // spawn: a fresh car at rest, settled, with the stability control on or off and room ahead
    // (about 250 m) and to both sides; remove: takes it away again; step: one physics step and
    // its frame (0.02 s).
    SineWithDwell(std::function<Car(bool stabilityControl)> spawn, std::function<void(Car&)> remove,
                  std::function<void()> step);

    // Wheel angle for 0.3 g, degrees: the regression of the wheel on the lateral acceleration
    // between 0.1 and 0.375 g in a steer rising at 13.5 deg/s with the speed held, one each way,
    // their magnitudes averaged and rounded to 0.1 degree.
    float SlowlyIncreasingSteer();
    // Amplitudes of a series, degrees at the wheel.
    static std::vector<float> Amplitudes(float a);
    // One run; direction +1 steers right first.
    Result Run(float amplitude, float direction, bool stabilityControl);

private:
    float SlowlyIncreasingSteer(float direction);
    void ReachTestSpeed(Car& car);

    std::function<Car(bool)> spawn_;
    std::function<void(Car&)> remove_;
    std::function<void()> step_;
};

}  // namespace testing_support
