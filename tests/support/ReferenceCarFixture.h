#pragma once

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "tests/support/VehicleFixture.h"

class VELK_Axle;
class VELK_CarController;
class VELK_Engine;
class VELK_Gearbox;
class VELK_WheelCollider;

namespace engine {
class Rigidbody;
}

namespace testing_support {

// The parts of one spawned reference car; wheels front-left, front-right, rear-left, rear-right.
struct ReferenceCar {
    VELK_CarController* car = nullptr;
    engine::Rigidbody* body = nullptr;
    VELK_Engine* engine = nullptr;
    VELK_Gearbox* gearbox = nullptr;
    VELK_Axle* front = nullptr;
    VELK_Axle* rear = nullptr;
    std::array<VELK_WheelCollider*, 4> wheels{};

    // Signed forward speed, km/h.
    float SpeedKmh() const;
    engine::Vector3 Position() const;
    // Yaw in degrees, (-180, 180].
    float Heading() const;
    // Player inputs, as the input part would hand them over.
    void SetInputs(float throttle, float brake, float steer = 0.0f, float handbrake = 0.0f);
};

// The content's reference car on a flat road of flush boxes (its top at y = 0, 4 km along z),
// stepped at 0.02 s with one frame per physics step.
class ReferenceCarFixture : public VehicleFixture {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override;

    // Instantiates the content's template at rest on the road.
    ReferenceCar SpawnReferenceCar(engine::Vector3 position = engine::Vector3(0.0f),
                                   float headingDegrees = 0.0f);
    // Physics steps, each followed by its frame.
    void Step(int steps = 1);
    void StepFor(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }
};

}  // namespace testing_support
