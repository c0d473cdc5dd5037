#include "tests/support/SineWithDwell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "content/VehicleStability.h"
#include "engine/core/SceneObject.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"

// The content's reference car with its aids through the sine-with-dwell manoeuvre, each
// amplitude of the series both ways: once the wheel is straight again the car must stop turning
// (yaw rate 1.0 s after the end of the steer at most 35% of its first peak after the wheel's
// reversal, 1.75 s after at most 20%) and it must still answer the wheel (1.83 m sideways 1.07 s
// after the start, from 5 A up). The runs without the stability control are printed beside them.
namespace {

using testing_support::ReferenceCar;
using testing_support::SineWithDwell;

class SineWithDwellDrive : public testing_support::ReferenceCarFixture {
protected:
    SineWithDwell Manoeuvre() {
        return SineWithDwell(
            [this](bool stabilityControl) {
                // Far back on the road, so each run has room.
                ReferenceCar car = SpawnReferenceCar(engine::Vector3(0.0f, 0.0f, -1850.0f));
                VELK_Stability* aids = content::AddStability(car.car->object());
                StepFor(1.0f);
                aids->ESP = stabilityControl;
                return SineWithDwell::Car{car.car, car.body, car.front,
                                          [car](float throttle, float brake, float steer) mutable {
                                              car.SetInputs(throttle, brake, steer);
                                          }};
            },
            [this](SineWithDwell::Car& car) {
                rt().Destroy(&car.controller->object());
                Step();
            },
            [this] { Step(); });
    }
};

TEST_F(SineWithDwellDrive, StabilityControlStopsTheYawAndTheCarStillAnswersTheWheel) {
    SineWithDwell manoeuvre = Manoeuvre();
    const float a = manoeuvre.SlowlyIncreasingSteer();
    std::printf("[ sine with dwell ] A = %.1f deg at the wheel, steering ratio %g:1\n", a,
                SineWithDwell::kSteeringRatio);
    ASSERT_GT(a, 10.0f);
    ASSERT_LT(a, 60.0f);

    for (bool control : {false, true}) {
        float worst1 = -1e9f, worst175 = -1e9f, leastDisplacement = 1e9f;
        for (float direction : {-1.0f, 1.0f}) {
            for (float amplitude : SineWithDwell::Amplitudes(a)) {
                const SineWithDwell::Result r = manoeuvre.Run(amplitude, direction, control);
                const bool responsive = amplitude >= 5.0f * a - 0.01f;
                std::printf(
                    "[ sine with dwell ] control %s, %s %5.1f deg (%4.1f A): peak %6.1f deg/s, "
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
                EXPECT_NEAR(r.entrySpeed, SineWithDwell::kTestSpeed, 2.0f);
                EXPECT_NE(r.peakYaw, 0.0f) << "the car answers the reversal";
                EXPECT_LE(r.ratioAt1, 0.35f);
                EXPECT_LE(r.ratioAt175, 0.20f);
                if (responsive) {
                    EXPECT_GE(r.displacement, 1.83f);
                }
            }
        }
        std::printf(
            "[ sine with dwell ] control %s: worst yaw rate 1.0 s after %.1f%%, 1.75 s after "
            "%.1f%%, least lateral displacement from 5 A %.2f m\n",
            control ? "on " : "off", 100.0f * worst1, 100.0f * worst175, leastDisplacement);
    }
}

}  // namespace
