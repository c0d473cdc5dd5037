#pragma once

#include <span>
#include <vector>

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

// One wheel for one physics step: its settings, the contact found by the step's cast, the state
// the caller keeps between steps and what the solver gives back.
struct WheelSolverWheel {
    float radius = 0.5f;
    float inertia = 2.5f;       // about the axle, kg m^2
    float dampingRate = 0.25f;  // N m s / rad
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
    // The load (N) the curves are written for; 0 for none. Under more load a tyre needs more slip
    // angle for the same share of its grip (its cornering stiffness grows with the square root
    // of the load), so a heavier axle gives more slip angle per g.
    float nominalLoad = 0.0f;

    // State, read and written by the solver: the spin (rad/s, positive rolling forward) and the
    // last sub-step's tyre forces (N), which start the next sub-step.
    float angularVelocity = 0.0f;
    float warmForward = 0.0f;
    float warmSideways = 0.0f;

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
};

// Spin, suspension and tyre forces of the wheels of one body, solved as impulses on the bodies'
// velocities by passes over the wheels side by side. The tyre force follows the friction curves at
// the slip the sub-step ends with (an implicit step, so that a stiff tyre stays stable at
// 0.02 s), combined within the ellipse of the two curves; below kHoldSpeed a static hold takes
// over that stops the contact patch within the curves' peak grip, so a parked car stands still.
// A brake holds the spin at zero and never reverses it.
class WheelSolver {
public:
    // Slips are measured against at least this ground speed (m/s), so a parked car reads ~0.
    static constexpr float kStandstillSpeed = 1.0f;
    // The slips are tyre units: these many times the slip ratio and the slip angle (radians). They
    // put the curves' extremum slips (0.35-0.4) where a road tyre peaks: a slip ratio near 0.1,
    // a slip angle near 9 degrees.
    static constexpr float kForwardSlipScale = 4.0f;
    static constexpr float kSidewaysSlipScale = 2.5f;
    // Below this speed of the contact (over the ground, or sliding) the static hold fades in.
    static constexpr float kHoldSpeed = 0.5f;
    static constexpr int kIterations = 3;

    // Runs one physics step of dt in `substeps` equal parts over the given wheels. The bodies'
    // velocities come back as predicted at the end of the step; the wheels' results give the
    // impulses to apply to the real bodies.
    void Step(std::span<WheelSolverBody> bodies, std::span<WheelSolverWheel> wheels, float dt,
              int substeps);

    // Forward slip: the wheel's rolling speed past the ground speed; sideways slip: the slip
    // angle. Both in tyre units, regularised near standstill.
    static float ForwardSlip(float wheelSpeed, float groundSpeed);
    static float SidewaysSlip(float lateralSpeed, float groundSpeed);

    // Free spin of a wheel for h seconds: motor, damping, and a brake that stops the wheel at
    // zero rather than reversing it.
    static float Spin(float angularVelocity, float inertia, float motorTorque, float brakeTorque,
                      float dampingRate, float h);

    // What a grounded wheel works with in a step: the contact's directions seen from both bodies
    // (angular arms and responses), worked out once per step, and the impulses of the sub-step.
    struct Row {
        WheelSolverBody* body = nullptr;
        WheelSolverBody* ground = nullptr;
        Vector3 armN{0.0f}, armF{0.0f}, armS{0.0f};     // (point - centre of mass) x direction
        Vector3 turnN{0.0f}, turnF{0.0f}, turnS{0.0f};  // inverse inertia times the arm
        Vector3 groundArmN{0.0f}, groundArmF{0.0f}, groundArmS{0.0f};
        Vector3 groundTurnN{0.0f}, groundTurnF{0.0f}, groundTurnS{0.0f};
        // Mobilities as a pass solves with them: each body's share counted as many times as
        // wheels press on it this step, so that wheels solved side by side add up to the body.
        float mobilityN = 0.0f, mobilityF = 0.0f, mobilityS = 0.0f, mobilityFS = 0.0f;
        float damperMobility = 0.0f;  // along the normal, the whole body's
        float inverseInertia = 0.0f;  // of the wheel's spin
        float damper = 0.0f;
        // The patch's sliding velocity the tyre's force is read at: where the last sub-step
        // ended, then each pass's own estimate. Starting below the solution, the passes climb to
        // the smallest slip that balances the tyre, as the real force would.
        float slideX = 0.0f, slideY = 0.0f, groundX = 0.0f, groundY = 0.0f;
        // This sub-step's impulses.
        float spring = 0.0f, stop = 0.0f, forward = 0.0f, sideways = 0.0f, brake = 0.0f;
        // What this pass changed, pushed when every wheel has read the bodies.
        float pendingN = 0.0f, pendingF = 0.0f, pendingS = 0.0f;
    };

private:
    std::vector<Row> rows_;
    std::vector<int> shares_;  // per body, the grounded wheels pressing on it
};

}  // namespace engine
