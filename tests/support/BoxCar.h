#pragma once

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace testing_support {

enum class Wheels { All, Front, Rear };

// A flat ground (static boxes, top face at y = 0, 4 km along z and 100 m across, optionally
// tilted about x so that +z runs downhill) and a 1,200 kg box car on four wheel colliders, placed
// at rest on it facing +z.
// Wheels are front-left, front-right, rear-left, rear-right.
class BoxCar {
public:
    static constexpr float kMass = 1200.0f;
    static constexpr float kRadius = 0.33f;
    static constexpr float kTravel = 0.3f;
    static constexpr float kSpring = 35000.0f;
    static constexpr float kDamper = 4000.0f;

    static engine::SceneObject* CreateGround(float slopeDegrees = 0.0f);
    // The car at `position` (in the ground's frame, at rest height) on a ground of that slope.
    explicit BoxCar(engine::Vector3 position = engine::Vector3(0.0f), float slopeDegrees = 0.0f,
                    const char* name = "BoxCar");

    engine::SceneObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
    std::array<engine::WheelCollider*, 4> wheels{};

    void SetMotorTorque(float torque, Wheels which = Wheels::All);
    void SetBrakeTorque(float torque, Wheels which = Wheels::All);
    void SetSteerAngle(float degrees, Wheels which = Wheels::Front);
    // Sets the body moving along its forward axis; the wheels spin up on the ground.
    void SetForwardSpeed(float metresPerSecond);

    engine::Vector3 Position() const;
    float ForwardSpeed() const;
    // Yaw of the body in degrees, signed, (-180, 180].
    float Heading() const;
    // Distance of a wheel's centre below its origin.
    float Travel(int wheel) const;
};

}  // namespace testing_support
