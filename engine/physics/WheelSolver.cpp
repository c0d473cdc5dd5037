#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this the wheel's spin inertia is taken as this, so that a massless wheel stays finite.
constexpr float kMinInertia = 1e-3f;
// Share of the depth past the hard stop pushed back out per step.
constexpr float kStopBias = 0.2f;
// Share of the last sub-step's impulses that starts the next one. Below 1 so that forces the
// wheels of one body exert against each other (which no velocity shows) die away.
constexpr float kWarmStart = 0.9f;

float Inertia(const WheelSolverWheel& w) {
    return std::max(w.inertia, kMinInertia);
}

// Minimises 0.5 x'Ax + q'x over the box [lo, hi] for a symmetric positive definite 2x2 A: the
// constraint pair of a braked wheel (tyre and brake), whose mass ratio is too large for plain
// iteration to converge. Interior minimum when it lies in the box, else the best edge minimum.
void SolveBox2(double a11, double a12, double a22, double q1, double q2, double lo1, double hi1,
               double lo2, double hi2, float& x1, float& x2) {
    const double det = a11 * a22 - a12 * a12;
    if (det > 0.0) {
        const double u1 = (-q1 * a22 + q2 * a12) / det;
        const double u2 = (-q2 * a11 + q1 * a12) / det;
        if (u1 >= lo1 && u1 <= hi1 && u2 >= lo2 && u2 <= hi2) {
            x1 = static_cast<float>(u1);
            x2 = static_cast<float>(u2);
            return;
        }
    }
    auto cost = [&](double v1, double v2) {
        return 0.5 * (a11 * v1 * v1 + 2.0 * a12 * v1 * v2 + a22 * v2 * v2) + q1 * v1 + q2 * v2;
    };
    double best = 0.0, b1 = 0.0, b2 = 0.0;
    bool found = false;
    auto consider = [&](double v1, double v2) {
        const double c = cost(v1, v2);
        if (!found || c < best) {
            best = c;
            b1 = v1;
            b2 = v2;
            found = true;
        }
    };
    for (double v1 : {lo1, hi1}) consider(v1, std::clamp(-(q2 + a12 * v1) / a22, lo2, hi2));
    for (double v2 : {lo2, hi2}) consider(std::clamp(-(q1 + a12 * v2) / a11, lo1, hi1), v2);
    x1 = static_cast<float>(b1);
    x2 = static_cast<float>(b2);
}

struct Contact {
    WheelSolverBody* body;
    WheelSolverBody* ground;

    Vector3 RelativeVelocity(const WheelSolverWheel& w) const {
        Vector3 v = body->VelocityAt(w.point);
        if (ground) v -= ground->VelocityAt(w.groundPoint);
        return v;
    }
    void Apply(const WheelSolverWheel& w, const Vector3& impulse) const {
        body->ApplyImpulse(impulse, w.point);
        if (ground) ground->ApplyImpulse(-impulse, w.groundPoint);
    }
    float Mobility(const WheelSolverWheel& w, const Vector3& direction) const {
        float m = body->Mobility(direction, w.point);
        if (ground) m += ground->Mobility(direction, w.groundPoint);
        return m;
    }
};

Contact ContactOf(std::span<WheelSolverBody> bodies, const WheelSolverWheel& w) {
    return {&bodies[static_cast<std::size_t>(w.body)],
            w.ground >= 0 ? &bodies[static_cast<std::size_t>(w.ground)] : nullptr};
}

// Moves the wheel's forward and sideways impulses of this sub-step to new values, applying the
// difference to the bodies and (forward only) to the spin.
void SetFriction(const Contact& c, WheelSolverWheel& w, float forward, float sideways) {
    auto& s = w.scratch;
    const float dx = forward - s.forward;
    const float dy = sideways - s.sideways;
    if (dx == 0.0f && dy == 0.0f) return;
    c.Apply(w, w.forward * dx + w.sideways * dy);
    w.angularVelocity -= w.radius * dx / Inertia(w);
    s.forward = forward;
    s.sideways = sideways;
}

// Keeps the pair inside the ellipse of the two limits.
void ProjectOnEllipse(float& x, float limitX, float& y, float limitY) {
    const float ex = limitX > 0.0f ? x / limitX : 0.0f;
    const float ey = limitY > 0.0f ? y / limitY : 0.0f;
    const float e = ex * ex + ey * ey;
    if (e > 1.0f) {
        const float k = 1.0f / std::sqrt(e);
        x *= k;
        y *= k;
    }
}

// What the wheel sees at the start of a sub-step, before the sub-step's accelerations: the grip
// its present slip allows and the suspension force its present travel and speed give.
void Measure(const Contact& c, WheelSolverWheel& w, float h) {
    auto& s = w.scratch;
    const Vector3 v = c.RelativeVelocity(w);
    const float vx = glm::dot(v, w.forward);
    const float vy = glm::dot(v, w.sideways);
    // A curve written with negative values grips nothing rather than pushing.
    s.gripForward = std::max(
        0.0f, w.forwardFriction.Grip(WheelSolver::SlipRatio(w.angularVelocity * w.radius, vx)));
    s.gripSideways = std::max(0.0f, w.sidewaysFriction.Grip(WheelSolver::SlipAngle(vy, vx)));

    s.mobilityNormal = c.Mobility(w, w.normal);
    s.mobilityForward = c.Mobility(w, w.forward);
    s.mobilitySideways = c.Mobility(w, w.sideways);

    // The damper is limited to what stops the compression, so that a stiff damper on a light
    // body cannot overshoot.
    const float compressionSpeed = -glm::dot(v, w.suspensionAxis);
    float damper = w.damper;
    if (s.mobilityNormal > 0.0f) damper = std::min(damper, 1.0f / (s.mobilityNormal * h));
    s.spring = std::max(0.0f, w.springForce + damper * compressionSpeed) * h;
}

void BeginSubstep(const Contact& c, WheelSolverWheel& w, float h) {
    auto& s = w.scratch;
    const float inertia = Inertia(w);
    c.Apply(w, w.normal * s.spring);
    s.stop = 0.0f;

    // Damping acts on the spin the wheel has, not on the motor's share of this sub-step, which
    // the tyre passes on to the body.
    w.angularVelocity = w.angularVelocity / (1.0f + std::max(w.dampingRate, 0.0f) * h / inertia) +
                        w.motorTorque * h / inertia;

    // Warm start from the last sub-step, within this one's limits.
    const float limitX = s.gripForward * s.spring;
    const float limitY = s.gripSideways * s.spring;
    const float limitB = std::max(w.brakeTorque, 0.0f) * h;
    float x = std::clamp(s.warmForward * h * kWarmStart, -limitX, limitX);
    float y = std::clamp(s.warmSideways * h * kWarmStart, -limitY, limitY);
    ProjectOnEllipse(x, limitX, y, limitY);
    s.forward = s.sideways = 0.0f;
    SetFriction(c, w, x, y);
    s.brake = std::clamp(s.warmBrake * h * kWarmStart, -limitB, limitB);
    w.angularVelocity += s.brake / inertia;
}

void Iterate(const Contact& c, WheelSolverWheel& w, float dt, float h) {
    auto& s = w.scratch;
    const float inertia = Inertia(w);
    const float r = w.radius;

    if (w.atStop && s.mobilityNormal > 0.0f) {
        const float vn = glm::dot(c.RelativeVelocity(w), w.normal);
        const float bias = kStopBias * std::max(w.stopDepth, 0.0f) / dt;
        const float total = std::max(0.0f, s.stop + (bias - vn) / s.mobilityNormal);
        c.Apply(w, w.normal * (total - s.stop));
        s.stop = total;
    }

    const float normal = s.spring + s.stop;
    const float limitX = s.gripForward * normal;
    const float limitY = s.gripSideways * normal;
    const float limitB = std::max(w.brakeTorque, 0.0f) * h;

    // Tyre along forward and brake on the spin, solved together. Residuals: the patch's slip
    // speed and the spin.
    {
        const double slip = glm::dot(c.RelativeVelocity(w), w.forward) - r * w.angularVelocity;
        const double a11 = s.mobilityForward + r * r / inertia;
        const double a12 = -r / inertia;
        const double a22 = 1.0 / inertia;
        const double q1 = slip - a11 * s.forward - a12 * s.brake;
        const double q2 = w.angularVelocity - a12 * s.forward - a22 * s.brake;
        float x = s.forward, b = s.brake;
        SolveBox2(a11, a12, a22, q1, q2, -limitX, limitX, -limitB, limitB, x, b);
        SetFriction(c, w, x, s.sideways);
        w.angularVelocity += (b - s.brake) / inertia;
        s.brake = b;
    }

    if (s.mobilitySideways > 0.0f) {
        const float vy = glm::dot(c.RelativeVelocity(w), w.sideways);
        const float y = std::clamp(s.sideways - vy / s.mobilitySideways, -limitY, limitY);
        SetFriction(c, w, s.forward, y);
    }

    float x = s.forward, y = s.sideways;
    ProjectOnEllipse(x, limitX, y, limitY);
    if (x != s.forward || y != s.sideways) {
        SetFriction(c, w, x, y);
        // The tyre's share changed the spin: let the brake hold it again.
        const float b = std::clamp(s.brake - w.angularVelocity * inertia, -limitB, limitB);
        w.angularVelocity += (b - s.brake) / inertia;
        s.brake = b;
    }
}

}  // namespace

Vector3 WheelSolverBody::VelocityAt(const Vector3& point) const {
    return velocity + glm::cross(angularVelocity, point - centerOfMass);
}

void WheelSolverBody::ApplyImpulse(const Vector3& impulse, const Vector3& point) {
    velocity += impulse * inverseMass;
    angularVelocity += inverseInertia * glm::cross(point - centerOfMass, impulse);
}

float WheelSolverBody::Mobility(const Vector3& direction, const Vector3& point) const {
    const Vector3 arm = glm::cross(point - centerOfMass, direction);
    return inverseMass + glm::dot(arm, inverseInertia * arm);
}

float WheelSolver::SlipRatio(float wheelSpeed, float groundSpeed) {
    return (wheelSpeed - groundSpeed) / std::max(std::fabs(groundSpeed), kStandstillSpeed);
}

float WheelSolver::SlipAngle(float lateralSpeed, float groundSpeed) {
    return std::atan2(lateralSpeed, std::max(std::fabs(groundSpeed), kStandstillSpeed));
}

float WheelSolver::Spin(float angularVelocity, float inertia, float motorTorque, float brakeTorque,
                        float dampingRate, float h) {
    inertia = std::max(inertia, kMinInertia);
    float w = angularVelocity / (1.0f + std::max(dampingRate, 0.0f) * h / inertia) +
              motorTorque * h / inertia;
    const float brake = std::max(brakeTorque, 0.0f) * h / inertia;
    if (std::fabs(w) <= brake) return 0.0f;
    return w - std::copysign(brake, w);
}

void WheelSolver::Step(std::span<WheelSolverBody> bodies, std::span<WheelSolverWheel> wheels,
                       float dt, int substeps) {
    substeps = std::max(substeps, 1);
    const float h = dt / static_cast<float>(substeps);
    for (WheelSolverWheel& w : wheels) {
        w.normalImpulse = w.forwardImpulse = w.sidewaysImpulse = 0.0f;
        if (!w.grounded) w.scratch = {};
    }
    for (int step = 0; step < substeps; ++step) {
        for (WheelSolverWheel& w : wheels) {
            if (w.grounded) Measure(ContactOf(bodies, w), w, h);
        }
        for (WheelSolverBody& b : bodies) {
            b.velocity += b.acceleration * h;
            b.angularVelocity += b.angularAcceleration * h;
        }
        for (WheelSolverWheel& w : wheels) {
            if (w.grounded) {
                BeginSubstep(ContactOf(bodies, w), w, h);
            } else {
                w.angularVelocity = Spin(w.angularVelocity, w.inertia, w.motorTorque, w.brakeTorque,
                                         w.dampingRate, h);
            }
        }
        for (int i = 0; i < kIterations; ++i) {
            for (WheelSolverWheel& w : wheels) {
                if (w.grounded) Iterate(ContactOf(bodies, w), w, dt, h);
            }
        }
        for (WheelSolverWheel& w : wheels) {
            if (!w.grounded) continue;
            auto& s = w.scratch;
            s.warmForward = s.forward / h;
            s.warmSideways = s.sideways / h;
            s.warmBrake = s.brake / h;
            w.normalImpulse += s.spring + s.stop;
            w.forwardImpulse += s.forward;
            w.sidewaysImpulse += s.sideways;
        }
    }
    for (WheelSolverWheel& w : wheels) {
        w.load = w.normalImpulse / dt;
        if (!w.grounded) {
            w.forwardSlip = w.sidewaysSlip = 0.0f;
            continue;
        }
        const Vector3 v = ContactOf(bodies, w).RelativeVelocity(w);
        const float vx = glm::dot(v, w.forward);
        w.forwardSlip = SlipRatio(w.angularVelocity * w.radius, vx);
        w.sidewaysSlip = SlipAngle(glm::dot(v, w.sideways), vx);
    }
}

}  // namespace engine
