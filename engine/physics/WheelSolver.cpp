#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Row = WheelSolver::Row;

// Below this the wheel's spin inertia is taken as this, so that a massless wheel stays finite.
constexpr float kMinInertia = 1e-3f;
// Share of the depth past the hard stop pushed back out per step.
constexpr float kStopBias = 0.2f;
// Share of the last sub-step's tyre forces that starts the next one. Below 1 so that forces the
// wheels of one body exert against each other (which no velocity shows) die away.
constexpr float kWarmStart = 0.9f;
// Load sensitivity stays within these factors of the nominal load's slip.
constexpr float kMinStretch = 0.5f;
constexpr float kMaxStretch = 2.0f;
// A curve's extremum slip is taken as at least this.
constexpr float kMinExtremumSlip = 1e-3f;

float Inertia(float inertia) {
    return std::max(inertia, kMinInertia);
}

// Damping is implicit, so however large it slows the spin without reversing it.
float FreeSpin(float angularVelocity, float inverseInertia, float motorTorque, float dampingRate,
               float h) {
    return angularVelocity / (1.0f + std::max(dampingRate, 0.0f) * h * inverseInertia) +
           motorTorque * h * inverseInertia;
}

float Along(const Row& r, const Vector3& d, const Vector3& arm, const Vector3& groundArm) {
    float v = glm::dot(r.body->velocity, d) + glm::dot(r.body->angularVelocity, arm);
    if (r.ground)
        v -= glm::dot(r.ground->velocity, d) + glm::dot(r.ground->angularVelocity, groundArm);
    return v;
}

void Push(Row& r, const Vector3& d, const Vector3& turn, const Vector3& groundTurn, float p) {
    r.body->velocity += d * (p * r.body->inverseMass);
    r.body->angularVelocity += turn * p;
    if (r.ground) {
        r.ground->velocity -= d * (p * r.ground->inverseMass);
        r.ground->angularVelocity -= groundTurn * p;
    }
}

// What a pass asked of one wheel, pushed once every wheel of the pass has read the bodies.
void PushPending(Row& r, const WheelSolverWheel& w) {
    Push(r, w.normal, r.turnN, r.groundTurnN, r.pendingN);
    Push(r, w.forward, r.turnF, r.groundTurnF, r.pendingF);
    Push(r, w.sideways, r.turnS, r.groundTurnS, r.pendingS);
    r.pendingN = r.pendingF = r.pendingS = 0.0f;
}

// Keeps the pair inside the ellipse of the two limits.
void ProjectOnEllipse(float& x, float limitX, float& y, float limitY) {
    const float ex = limitX > 0.0f ? x / limitX : (x != 0.0f ? 1e30f : 0.0f);
    const float ey = limitY > 0.0f ? y / limitY : (y != 0.0f ? 1e30f : 0.0f);
    const float e = ex * ex + ey * ey;
    if (e > 1.0f) {
        const float k = 1.0f / std::sqrt(e);
        x = limitX > 0.0f ? x * k : 0.0f;
        y = limitY > 0.0f ? y * k : 0.0f;
    }
}

// The tyre's force per unit of sliding speed along each axis (N s/m) at the sliding velocity
// (ux, uy): the friction curves at the combined slip, read as a damper.
struct Secant {
    float x = 0.0f, y = 0.0f;
};

Secant TyreSecant(const WheelSolverWheel& w, float load, float stretch, float ux, float uy,
                  float speed) {
    const float kx = WheelSolver::kForwardSlipScale;
    const float ky = WheelSolver::kSidewaysSlipScale;
    // The sideways slip as the tangent of the angle: the same as the angle where the curve
    // rises, and only the flat far end sees the difference.
    const float inverseSpeed = 1.0f / speed;
    const float sx = kx * ux * inverseSpeed;
    const float sy = ky * uy * inverseSpeed;
    const float ex = std::max(w.forwardFriction.extremumSlip, kMinExtremumSlip);
    const float ey = std::max(w.sidewaysFriction.extremumSlip, kMinExtremumSlip);
    // The combined slip: each slip as a share of its curve's extremum.
    const float nx = sx / ex, ny = sy / (stretch * ey);
    const float rho = std::sqrt(nx * nx + ny * ny);
    const float gx = std::max(w.forwardFriction.EvaluateOverSlip(rho * ex), 0.0f);
    const float gy = std::max(w.sidewaysFriction.EvaluateOverSlip(rho * ey), 0.0f);
    const float base = load * inverseSpeed;
    return {base * kx * gx, base * ky * gy / stretch};
}

// Solves the tyre's two impulses for one way the spin may go: P = -h C (u0 + A P), the curve's
// force at the sliding velocity the sub-step ends with, blended towards the impulse that stops
// the patch (A P = -u0) by the static hold's weight, within the ellipse of the peak grips.
void SolvePair(const Secant& c, float ax, float axy, float ay, float u0x, float u0y, float h,
               float hold, float limitX, float limitY, float& px, float& py) {
    const float m11 = 1.0f + h * c.x * ax, m12 = h * c.x * axy;
    const float m21 = h * c.y * axy, m22 = 1.0f + h * c.y * ay;
    const float bx = -h * c.x * u0x, by = -h * c.y * u0y;
    const float det = m11 * m22 - m12 * m21;
    px = (bx * m22 - m12 * by) / det;
    py = (m11 * by - m21 * bx) / det;
    if (hold > 0.0f) {
        const float adet = ax * ay - axy * axy;
        float sx, sy;
        if (adet > 1e-12f) {
            sx = -(u0x * ay - axy * u0y) / adet;
            sy = -(ax * u0y - axy * u0x) / adet;
        } else {
            sx = ax > 0.0f ? -u0x / ax : 0.0f;
            sy = ay > 0.0f ? -u0y / ay : 0.0f;
        }
        px += hold * (sx - px);
        py += hold * (sy - py);
    }
    ProjectOnEllipse(px, limitX, py, limitY);
}

void HardStop(Row& r, const WheelSolverWheel& w, float dt) {
    if (!w.atStop || r.mobilityN <= 0.0f) return;
    const float vn = Along(r, w.normal, r.armN, r.groundArmN);
    const float bias = kStopBias * std::max(w.stopDepth, 0.0f) / dt;
    const float total = std::max(0.0f, r.stop + (bias - vn) / r.mobilityN);
    r.pendingN += total - r.stop;
    r.stop = total;
}

void SolveTyre(Row& r, WheelSolverWheel& w, float h) {
    const float R = w.radius;
    const float invI = r.inverseInertia;
    const float normal = r.spring + r.stop;
    const float load = normal / h;
    const float brakeLimit = std::max(w.brakeTorque, 0.0f) * h;

    const float vx = Along(r, w.forward, r.armF, r.groundArmF);
    const float vy = Along(r, w.sideways, r.armS, r.groundArmS);
    // Without this sub-step's own impulses.
    const float vx0 = vx - r.mobilityF * r.forward - r.mobilityFS * r.sideways;
    const float vy0 = vy - r.mobilityFS * r.forward - r.mobilityS * r.sideways;
    const float spin0 = w.angularVelocity + R * r.forward * invI - r.brake * invI;

    float px = 0.0f, py = 0.0f, brake = 0.0f, spin = spin0;
    if (load > 0.0f) {
        const float speed = std::max(std::fabs(r.groundX), WheelSolver::kStandstillSpeed);
        const float stretch = w.nominalLoad > 0.0f ? std::clamp(std::sqrt(load / w.nominalLoad),
                                                                kMinStretch, kMaxStretch)
                                                   : 1.0f;
        const Secant c = TyreSecant(w, load, stretch, r.slideX, r.slideY, speed);
        const float moving = std::max(std::max(std::fabs(r.groundX), std::fabs(r.groundY)),
                                      std::max(std::fabs(r.slideX), std::fabs(r.slideY)));
        const float hold = std::clamp(1.0f - moving / WheelSolver::kHoldSpeed, 0.0f, 1.0f);
        const float limitX = std::max(w.forwardFriction.Peak(), 0.0f) * normal;
        const float limitY = std::max(w.sidewaysFriction.Peak(), 0.0f) * normal;

        bool locked = false;
        if (brakeLimit > 0.0f) {
            // The brake holds the wheel still if it can: the tyre then sees only the body.
            SolvePair(c, r.mobilityF, r.mobilityFS, r.mobilityS, vx0, vy0, h, hold, limitX, limitY,
                      px, py);
            brake = R * px - spin0 / invI;
            if (std::fabs(brake) <= brakeLimit) {
                locked = true;
                spin = 0.0f;
                r.slideX = vx0 + r.mobilityF * px + r.mobilityFS * py;
                r.slideY = vy0 + r.mobilityFS * px + r.mobilityS * py;
            } else {
                brake = std::clamp(brake, -brakeLimit, brakeLimit);
            }
        }
        if (!locked) {
            const float spun = spin0 + brake * invI;
            SolvePair(c, r.mobilityF + R * R * invI, r.mobilityFS, r.mobilityS, vx0 - R * spun, vy0,
                      h, hold, limitX, limitY, px, py);
            spin = spun - R * px * invI;
            r.slideX = vx0 - R * spun + (r.mobilityF + R * R * invI) * px + r.mobilityFS * py;
            r.slideY = vy0 + r.mobilityFS * px + r.mobilityS * py;
        }
        r.groundX = vx0 + r.mobilityF * px + r.mobilityFS * py;
        r.groundY = r.slideY;
    } else {
        spin = WheelSolver::Spin(spin0, 1.0f / invI, 0.0f, w.brakeTorque, 0.0f, h);
        brake = (spin - spin0) / invI;
    }

    r.pendingF += px - r.forward;
    r.pendingS += py - r.sideways;
    r.forward = px;
    r.sideways = py;
    r.brake = brake;
    w.angularVelocity = spin;
}

void Prepare(Row& r, std::span<WheelSolverBody> bodies, const WheelSolverWheel& w,
             std::span<const int> shares) {
    r = Row{};
    r.body = &bodies[static_cast<std::size_t>(w.body)];
    r.ground = w.ground >= 0 ? &bodies[static_cast<std::size_t>(w.ground)] : nullptr;
    r.inverseInertia = 1.0f / Inertia(w.inertia);
    const Vector3 arm = w.point - r.body->centerOfMass;
    r.armN = glm::cross(arm, w.normal);
    r.armF = glm::cross(arm, w.forward);
    r.armS = glm::cross(arm, w.sideways);
    const glm::mat3& inv = r.body->inverseInertia;
    r.turnN = inv * r.armN;
    r.turnF = inv * r.armF;
    r.turnS = inv * r.armS;
    const float m = r.body->inverseMass;
    r.mobilityN = m + glm::dot(r.armN, r.turnN);
    r.damperMobility = r.mobilityN;
    const auto share = [&](int body) {
        return static_cast<float>(std::max(shares[static_cast<std::size_t>(body)], 1));
    };
    const float k = share(w.body);
    r.mobilityN *= k;
    r.mobilityF = k * (m + glm::dot(r.armF, r.turnF));
    r.mobilityS = k * (m + glm::dot(r.armS, r.turnS));
    r.mobilityFS = k * (m * glm::dot(w.forward, w.sideways) + glm::dot(r.armF, r.turnS));
    if (r.ground) {
        const Vector3 g = w.groundPoint - r.ground->centerOfMass;
        r.groundArmN = glm::cross(g, w.normal);
        r.groundArmF = glm::cross(g, w.forward);
        r.groundArmS = glm::cross(g, w.sideways);
        const glm::mat3& ginv = r.ground->inverseInertia;
        r.groundTurnN = ginv * r.groundArmN;
        r.groundTurnF = ginv * r.groundArmF;
        r.groundTurnS = ginv * r.groundArmS;
        const float gm = r.ground->inverseMass;
        const float gk = share(w.ground);
        const float groundN = gm + glm::dot(r.groundArmN, r.groundTurnN);
        r.damperMobility += groundN;
        r.mobilityN += gk * groundN;
        r.mobilityF += gk * (gm + glm::dot(r.groundArmF, r.groundTurnF));
        r.mobilityS += gk * (gm + glm::dot(r.groundArmS, r.groundTurnS));
        r.mobilityFS +=
            gk * (gm * glm::dot(w.forward, w.sideways) + glm::dot(r.groundArmF, r.groundTurnS));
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

float WheelSolver::ForwardSlip(float wheelSpeed, float groundSpeed) {
    return kForwardSlipScale * (wheelSpeed - groundSpeed) /
           std::max(std::fabs(groundSpeed), kStandstillSpeed);
}

float WheelSolver::SidewaysSlip(float lateralSpeed, float groundSpeed) {
    return kSidewaysSlipScale *
           std::atan(lateralSpeed / std::max(std::fabs(groundSpeed), kStandstillSpeed));
}

float WheelSolver::Spin(float angularVelocity, float inertia, float motorTorque, float brakeTorque,
                        float dampingRate, float h) {
    const float invI = 1.0f / Inertia(inertia);
    const float w = FreeSpin(angularVelocity, invI, motorTorque, dampingRate, h);
    const float brake = std::max(brakeTorque, 0.0f) * h * invI;
    if (std::fabs(w) <= brake) return 0.0f;
    return w - std::copysign(brake, w);
}

void WheelSolver::Step(std::span<WheelSolverBody> bodies, std::span<WheelSolverWheel> wheels,
                       float dt, int substeps) {
    substeps = std::max(substeps, 1);
    const float h = dt / static_cast<float>(substeps);
    rows_.resize(wheels.size());
    shares_.assign(bodies.size(), 0);
    for (const WheelSolverWheel& w : wheels) {
        if (!w.grounded) continue;
        ++shares_[static_cast<std::size_t>(w.body)];
        if (w.ground >= 0) ++shares_[static_cast<std::size_t>(w.ground)];
    }
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelSolverWheel& w = wheels[i];
        w.normalImpulse = w.forwardImpulse = w.sidewaysImpulse = 0.0f;
        if (w.grounded) {
            Prepare(rows_[i], bodies, w, shares_);
            rows_[i].damper = std::max(w.damper, 0.0f);
            if (rows_[i].damperMobility > 0.0f)
                rows_[i].damper = std::min(rows_[i].damper, 1.0f / (rows_[i].damperMobility * h));
        } else {
            w.warmForward = w.warmSideways = 0.0f;
        }
    }
    for (int step = 0; step < substeps; ++step) {
        // The suspension's force from the travel and speed the sub-step starts with.
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            if (!wheels[i].grounded) continue;
            Row& r = rows_[i];
            const WheelSolverWheel& w = wheels[i];
            const float compression =
                -(glm::dot(r.body->VelocityAt(w.point), w.suspensionAxis) -
                  (r.ground ? glm::dot(r.ground->VelocityAt(w.groundPoint), w.suspensionAxis)
                            : 0.0f));
            r.spring = std::max(0.0f, w.springForce + r.damper * compression) * h;
            // Where the last sub-step left the patch, read for every wheel before any of them
            // pushes the body in this one.
            r.groundX = Along(r, w.forward, r.armF, r.groundArmF);
            r.groundY = Along(r, w.sideways, r.armS, r.groundArmS);
            r.slideX = r.groundX - w.radius * w.angularVelocity;
            r.slideY = r.groundY;
        }
        for (WheelSolverBody& b : bodies) {
            b.velocity += b.acceleration * h;
            b.angularVelocity += b.angularAcceleration * h;
        }
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            WheelSolverWheel& w = wheels[i];
            const float invI = 1.0f / Inertia(w.inertia);
            if (!w.grounded) {
                w.angularVelocity = Spin(w.angularVelocity, w.inertia, w.motorTorque, w.brakeTorque,
                                         w.dampingRate, h);
                continue;
            }
            Row& r = rows_[i];
            Push(r, w.normal, r.turnN, r.groundTurnN, r.spring);
            r.stop = r.brake = 0.0f;
            // Damping acts on the spin the wheel has, not on the motor's share of this sub-step,
            // which the tyre passes on to the body.
            w.angularVelocity = FreeSpin(w.angularVelocity, invI, w.motorTorque, w.dampingRate, h);
            float x = w.warmForward * h * kWarmStart;
            float y = w.warmSideways * h * kWarmStart;
            ProjectOnEllipse(x, std::max(w.forwardFriction.Peak(), 0.0f) * r.spring, y,
                             std::max(w.sidewaysFriction.Peak(), 0.0f) * r.spring);
            Push(r, w.forward, r.turnF, r.groundTurnF, x);
            Push(r, w.sideways, r.turnS, r.groundTurnS, y);
            w.angularVelocity -= w.radius * x * invI;
            r.forward = x;
            r.sideways = y;
        }
        // Every wheel of a pass reads the bodies as the last pass left them and pushes only
        // once all have read, each against its share of the body: no wheel goes first, so a
        // car with the same wheels on both sides is pushed the same on both.
        for (int it = 0; it < kIterations; ++it) {
            for (std::size_t i = 0; i < wheels.size(); ++i) {
                if (!wheels[i].grounded) continue;
                HardStop(rows_[i], wheels[i], dt);
                SolveTyre(rows_[i], wheels[i], h);
            }
            for (std::size_t i = 0; i < wheels.size(); ++i)
                if (wheels[i].grounded) PushPending(rows_[i], wheels[i]);
        }
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            WheelSolverWheel& w = wheels[i];
            if (!w.grounded) continue;
            const Row& r = rows_[i];
            w.warmForward = r.forward / h;
            w.warmSideways = r.sideways / h;
            w.normalImpulse += r.spring + r.stop;
            w.forwardImpulse += r.forward;
            w.sidewaysImpulse += r.sideways;
        }
    }
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelSolverWheel& w = wheels[i];
        w.load = w.normalImpulse / dt;
        if (!w.grounded) {
            w.forwardSlip = w.sidewaysSlip = 0.0f;
            continue;
        }
        const Row& r = rows_[i];
        const float vx = Along(r, w.forward, r.armF, r.groundArmF);
        const float vy = Along(r, w.sideways, r.armS, r.groundArmS);
        w.forwardSlip = ForwardSlip(w.angularVelocity * w.radius, vx);
        w.sidewaysSlip = SidewaysSlip(vy, vx);
    }
}

}  // namespace engine
