#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelSolver.h"

namespace engine {

class Collider;
class Rigidbody;

// Where a wheel touches the ground, as found by the last physics step.
struct WheelHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 forwardDir{0.0f};
    Vector3 sidewaysDir{0.0f};
    // The suspension's load, N.
    float force = 0.0f;
    // In tyre units (see WheelSolver): the slip ratio times 4 (positive when the wheel spins
    // faster than the ground passes) and the slip angle in radians times 2.5 (positive when the
    // contact slides towards the wheel's right). The curves are read at these slips.
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

// A wheel of the body in this object's parents: a suspension that casts one ray per physics
// step, a spinning wheel driven and braked by torques, and a tyre whose grip follows friction
// curves. The origin (the transform point of `center`) is the top of the travel; the wheel centre
// moves along local -y and rests `suspensionDistance * (1 - targetPosition)` below the origin.
// All wheels step together before each simulation step (see WheelSystem); settings written in
// physics-step hooks act in that step, and the outputs describe the last step.
class WheelCollider : public Component {
public:
    WheelCollider() = default;
    WheelCollider(const WheelCollider&) = default;
    ~WheelCollider() override;

    float radius = 0.5f;
    // kg; the spin inertia is that of a disc, mass * radius^2 / 2.
    float mass = 20.0f;
    // N m s / rad against the spin.
    float wheelDampingRate = 0.25f;
    float suspensionDistance = 0.3f;
    // How far above the contact, along the suspension, the wheel's forces act on the body.
    float forceAppPointDistance = 0.0f;
    Vector3 center{0.0f};
    // Spring N/m and damper N s/m. The target is the rest point as a share of the travel from its
    // bottom; there the spring carries the wheel's sprung weight, so a car rests at its target
    // whatever the spring rate.
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    // Degrees about the local up axis; positive steers right.
    float steerAngle = 0.0f;

    // Spin in revolutions per minute, positive when rolling forward.
    float rpm() const;
    bool isGrounded() const { return state_.grounded; }
    // False and an empty record when the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // The wheel at its current travel, steered and spun.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // The share of the body's mass this wheel carries, kg.
    float sprungMass() const { return state_.sprungMass; }
    // The body this wheel belongs to: the nearest in its parents.
    Rigidbody* attachedRigidbody() const;
    // The sub-step settings of the wheels' body (stored on the body).
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class WheelSystem;

    // What the simulation left. A copy of the component (an instantiated car) starts afresh.
    struct State {
        bool registered = false;
        bool grounded = false;
        WheelHit hit;
        Ref<Collider> hitCollider;
        // Distance of the wheel centre below the origin, once a step has found it.
        float travel = 0.0f;
        bool travelKnown = false;
        // Degrees about the axle, for the pose.
        float spinAngle = 0.0f;
        float sprungMass = 0.0f;
        // Spin (rad/s) and the tyre's last forces, carried from step to step.
        float angularVelocity = 0.0f;
        float warmForward = 0.0f;
        float warmSideways = 0.0f;
        // The body found in the parents, kept while no body came or went and the chain of
        // parents up to it is the same.
        Rigidbody* body = nullptr;
        std::uint64_t bodyGeneration = 0;
        std::array<const Transform*, 8> chain{};
        int chainLength = -1;

        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    } state_;
};

}  // namespace engine
