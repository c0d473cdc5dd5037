#pragma once

#include <span>

#include <glm/mat3x3.hpp>

#include "engine/math/Types.h"
#include "engine/physics/WheelFrictionCurve.h"

namespace engine {

// A body as the wheel solver sees it. The solver works on this copy: it adds the step's
// accelerations and its own impulses to the velocities, so that what it solves for is the
// velocity the body will leave the step with. Inverse mass 0: the body does not move.
struct WheelSolverBody {
    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};
    Vector3 centerOfMass{0.0f};
    float inverseMass = 0.0f;
    glm::mat3 inverseInertia{0.0f};  // world axes
    // What the rest of the step will add (gravity, pending forces and torques), per second.
    Vector3 acceleration{0.0f};
    Vector3 angularAcceleration{0.0f};

    Vector3 VelocityAt(const Vector3& point) const;
    void ApplyImpulse(const Vector3& impulse, const Vector3& point);
    // Inverse of the mass this body shows to an impulse along direction at point.
    float Mobility(const Vector3& direction, const Vector3& point) const;
};

// One wheel for one physics step: its settings, the contact found by the step's cast, its spin
// (kept by the caller between steps) and what the solver gives back.
struct WheelSolverWheel {
    float radius = 0.5f;
    float inertia = 2.5f;       // about the axle, kg m^2
    float dampingRate = 0.25f;  // N m s / rad
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;

    // Rad/s, positive when rolling forward. State: read and written by the solver.
    float angularVelocity = 0.0f;

    // The contact. Forces on the wheel's body act at `point`; the reaction on the body under
    // the wheel acts at `groundPoint`. Directions are unit length, forward and sideways lie in
    // the ground plane.
    bool grounded = false;
    int body = 0;     // index into the bodies
    int ground = -1;  // index of the body under the wheel; -1 for static ground
    Vector3 point{0.0f};
    Vector3 groundPoint{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 sideways{1.0f, 0.0f, 0.0f};
    Vector3 suspensionAxis{0.0f, 1.0f, 0.0f};  // up along the travel
    // Spring force at the current travel (preload included) and damper rate against the
    // compression speed; their sum never pulls.
    float springForce = 0.0f;
    float damper = 0.0f;
    // Depth past the top of the travel: the hard stop holds the wheel there.
    bool atStop = false;
    float stopDepth = 0.0f;

    // Results of the step: impulses along normal, forward and sideways (N s), the mean
    // suspension load (N) and the slips after the step.
    float normalImpulse = 0.0f;
    float forwardImpulse = 0.0f;
    float sidewaysImpulse = 0.0f;
    float load = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;

    // Solver state: the last sub-step's forces start the next one (warm starting), and the
    // working impulses of the current one.
    struct Scratch {
        float warmForward = 0.0f;
        float warmSideways = 0.0f;
        float warmBrake = 0.0f;
        float gripForward = 0.0f;
        float gripSideways = 0.0f;
        float mobilityNormal = 0.0f;
        float mobilityForward = 0.0f;
        float mobilitySideways = 0.0f;
        float spring = 0.0f;
        float stop = 0.0f;
        float forward = 0.0f;
        float sideways = 0.0f;
        float brake = 0.0f;
    } scratch;
};

// Spin, suspension damping and tyre friction of the wheels of one body, as velocity constraints.
// The friction impulse of a step is limited to what stops the contact patch, and bounded by the
// curve's grip times the suspension impulse, inside a friction ellipse; a brake is a constraint
// on the spin that holds it at zero and never reverses it. This keeps a 0.02 s step stable,
// holds a braked car on a slope and lets a parked car rest without jitter.
class WheelSolver {
public:
    // Below this contact speed (m/s) the slips are measured against it, so that a parked car
    // reads about zero.
    static constexpr float kStandstillSpeed = 1.0f;
    static constexpr int kIterations = 8;

    // Runs one physics step of dt in `substeps` equal parts over the given wheels. The bodies'
    // velocities come back as predicted at the end of the step; the wheels' results give the
    // impulses to apply to the real bodies.
    static void Step(std::span<WheelSolverBody> bodies, std::span<WheelSolverWheel> wheels,
                     float dt, int substeps);

    // Slip ratio and slip angle (radians) of a contact, regularised near standstill.
    static float SlipRatio(float wheelSpeed, float groundSpeed);
    static float SlipAngle(float lateralSpeed, float groundSpeed);

    // Free spin of a wheel for h seconds: motor, damping, and a brake that stops the wheel at
    // zero rather than reversing it.
    static float Spin(float angularVelocity, float inertia, float motorTorque, float brakeTorque,
                      float dampingRate, float h);
};

}  // namespace engine
