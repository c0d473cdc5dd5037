#include "engine/physics/WheelSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

namespace {

constexpr int kMaxSubsteps = 64;

WheelSolverBody BodyState(const Rigidbody& rb) {
    WheelSolverBody b;
    b.velocity = rb.velocity();
    b.angularVelocity = rb.angularVelocity();
    b.centerOfMass = rb.worldCenterOfMass();
    if (rb.isKinematic() || !rb.IsActiveAndEnabled()) return b;
    b.inverseMass = 1.0f / rb.mass();
    const glm::mat3 axes = glm::mat3_cast(rb.transform().Rotation() * rb.inertiaTensorRotation());
    const Vector3 moments = rb.inertiaTensor();
    glm::mat3 inverse(0.0f);
    for (int i = 0; i < 3; ++i) inverse[i][i] = moments[i] > 0.0f ? 1.0f / moments[i] : 0.0f;
    b.inverseInertia = axes * inverse * glm::transpose(axes);
    if (rb.useGravity()) b.acceleration = Physics::gravity();
    return b;
}

bool IsDynamic(const Rigidbody& rb) {
    return !rb.isKinematic() && rb.IsActiveAndEnabled();
}

}  // namespace

WheelSystem& PhysicsWorld::Wheels() {
    return impl_->wheels;
}

void WheelSystem::Add(WheelCollider& wheel) {
    if (wheel.state_.registered) return;
    wheels_.push_back(&wheel);
    wheel.state_.registered = true;
}

void WheelSystem::Remove(WheelCollider& wheel) {
    if (!wheel.state_.registered) return;
    wheel.state_.registered = false;
    std::erase(wheels_, &wheel);
}

Rigidbody* WheelSystem::BodyOf(WheelCollider& wheel) {
    auto& s = wheel.state_;
    if (s.body && s.bodyGeneration == bodyGeneration_ && s.chainLength >= 0) {
        const Transform* t = &wheel.transform();
        bool same = true;
        for (int i = 0; i < s.chainLength && same; ++i) {
            t = t->Parent();
            same = t == s.chain[static_cast<std::size_t>(i)];
        }
        if (same && t == &s.body->transform()) return s.body;
    }
    s.body = wheel.attachedRigidbody();
    s.bodyGeneration = bodyGeneration_;
    s.chainLength = -1;
    if (!s.body) return nullptr;
    int n = 0;
    for (const Transform* t = &wheel.transform(); t != &s.body->transform(); t = t->Parent()) {
        if (n == static_cast<int>(s.chain.size())) return s.body;  // too deep to keep
        s.chain[static_cast<std::size_t>(n++)] = t->Parent();
    }
    s.chainLength = n;
    return s.body;
}

void WheelSystem::Step(float dt) {
    entries_.clear();
    for (WheelCollider* w : wheels_) {
        Rigidbody* body = BodyOf(*w);
        if (!body || !body->IsActiveAndEnabled()) {
            w->state_.grounded = false;
            w->state_.hit = {};
            continue;
        }
        entries_.push_back({body->Id(), w->Id(), body, w});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.bodyId != b.bodyId ? a.bodyId < b.bodyId : a.wheelId < b.wheelId;
    });
    for (std::size_t first = 0; first < entries_.size();) {
        std::size_t last = first + 1;
        while (last < entries_.size() && entries_[last].body == entries_[first].body) ++last;
        StepBody(*entries_[first].body, first, last, dt);
        first = last;
    }
}

void WheelSystem::StepBody(Rigidbody& body, std::size_t first, std::size_t last, float dt) {
    ComputeSprungMasses(body, first, last);

    bodies_.clear();
    bodyRefs_.clear();
    bodies_.push_back(BodyState(body));
    bodyRefs_.push_back(&body);
    solverWheels_.resize(last - first);
    const float g = body.useGravity() ? glm::length(Physics::gravity()) : 0.0f;
    const float nominalLoad = body.mass() * g / static_cast<float>(last - first);
    for (std::size_t i = first; i < last; ++i) {
        WheelCollider& w = *entries_[i].wheel;
        WheelSolverWheel& s = solverWheels_[i - first];
        s = WheelSolverWheel{};
        s.angularVelocity = w.state_.angularVelocity;
        s.warmForward = w.state_.warmForward;
        s.warmSideways = w.state_.warmSideways;
        s.nominalLoad = nominalLoad;
        Cast(body, w, s);
    }

    const VehicleSubsteps& config = body.vehicleSubsteps();
    const bool slow = glm::length(bodies_[0].velocity) < config.speedThreshold;
    const int substeps = std::clamp(slow ? config.stepsBelow : config.stepsAbove, 1, kMaxSubsteps);
    solver_.Step(bodies_, solverWheels_, dt, substeps);

    const bool dynamic = IsDynamic(body);
    for (std::size_t i = first; i < last; ++i) {
        WheelCollider& w = *entries_[i].wheel;
        WheelSolverWheel& s = solverWheels_[i - first];
        const Vector3 impulse = s.normal * s.normalImpulse + s.forward * s.forwardImpulse +
                                s.sideways * s.sidewaysImpulse;
        auto& state = w.state_;
        // A body whose state went bad elsewhere gets nothing more from its wheels, and the wheels
        // start afresh rather than carry the bad values on.
        if (!std::isfinite(impulse.x + impulse.y + impulse.z + s.angularVelocity + s.warmForward +
                           s.warmSideways)) {
            state.angularVelocity = state.warmForward = state.warmSideways = 0.0f;
            state.grounded = false;
            state.hit = {};
            state.hitCollider = nullptr;
            continue;
        }
        state.angularVelocity = s.angularVelocity;
        state.warmForward = s.warmForward;
        state.warmSideways = s.warmSideways;
        state.spinAngle = std::fmod(state.spinAngle + glm::degrees(s.angularVelocity * dt), 360.0f);
        state.grounded = s.grounded;
        if (!s.grounded) {
            state.hit = {};
            state.hitCollider = nullptr;
            continue;
        }
        state.hit.force = s.load;
        state.hit.forwardSlip = s.forwardSlip;
        state.hit.sidewaysSlip = s.sidewaysSlip;
        if (dynamic) body.AddForceAtPosition(impulse, s.point, ForceMode::Impulse);
        if (s.ground > 0) {
            Rigidbody& ground = *bodyRefs_[static_cast<std::size_t>(s.ground)];
            if (IsDynamic(ground)) {
                ground.AddForceAtPosition(-impulse, s.groundPoint, ForceMode::Impulse);
            }
        }
    }
}

// Shares the body's mass among its wheels so that their loads balance about the centre of mass
// in the body's horizontal plane, as evenly as that allows: the least departure from an even
// share, m = even + A'l with (A A') l = b - A even over the rows (sum, x moment, z moment). Rows
// that make A A' singular (wheels in a line, a single wheel) are dropped.
void WheelSystem::ComputeSprungMasses(Rigidbody& body, std::size_t first, std::size_t last) {
    const std::size_t n = last - first;
    const double mass = body.mass();
    const Transform& bt = body.transform();
    const Vector3 com = body.centerOfMass();
    xs_.resize(n);
    zs_.resize(n);
    shares_.assign(n, mass / static_cast<double>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const WheelCollider& w = *entries_[first + i].wheel;
        const Transform& t = w.transform();
        const float rest = w.suspensionDistance * (1.0f - w.suspensionSpring.targetPosition);
        const Vector3 local =
            bt.InverseTransformPoint(t.TransformPoint(w.center) - t.Up() * rest) - com;
        xs_[i] = local.x;
        zs_[i] = local.z;
    }
    auto balance = [&](bool useX, bool useZ) {
        const std::vector<double>* rows[3] = {nullptr, &xs_, &zs_};
        int used[3], k = 0;
        used[k++] = 0;
        if (useX) used[k++] = 1;
        if (useZ) used[k++] = 2;
        auto at = [&](int r, std::size_t i) { return r == 0 ? 1.0 : (*rows[r])[i]; };
        double m[3][4] = {};  // A A' | b - A even
        const double even = mass / static_cast<double>(n);
        for (int a = 0; a < k; ++a) {
            m[a][3] = used[a] == 0 ? mass : 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                for (int c = 0; c < k; ++c) m[a][c] += at(used[a], i) * at(used[c], i);
                m[a][3] -= at(used[a], i) * even;
            }
        }
        for (int c = 0; c < k; ++c) {
            int p = c;
            for (int r = c + 1; r < k; ++r) {
                if (std::fabs(m[r][c]) > std::fabs(m[p][c])) p = r;
            }
            if (std::fabs(m[p][c]) < 1e-6) return false;
            std::swap(m[p], m[c]);
            for (int r = 0; r < k; ++r) {
                if (r == c) continue;
                const double f = m[r][c] / m[c][c];
                for (int cc = c; cc < 4; ++cc) m[r][cc] -= f * m[c][cc];
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            shares_[i] = even;
            for (int a = 0; a < k; ++a) shares_[i] += m[a][3] / m[a][a] * at(used[a], i);
        }
        return true;
    };
    if (!balance(true, true) && !balance(true, false)) balance(false, true);
    // A centre of mass outside the wheels would ask for negative shares.
    double sum = 0.0;
    for (double& share : shares_) sum += (share = std::max(share, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        entries_[first + i].wheel->state_.sprungMass =
            sum > 0.0 ? static_cast<float>(shares_[i] * mass / sum) : 0.0f;
    }
}

void WheelSystem::Cast(Rigidbody& body, WheelCollider& w, WheelSolverWheel& s) {
    const Transform& t = w.transform();
    const float radius = std::max(w.radius, 0.0f);
    const float travel = std::max(w.suspensionDistance, 0.0f);
    s.radius = radius;
    s.inertia = 0.5f * std::max(w.mass, 0.0f) * radius * radius;
    s.dampingRate = w.wheelDampingRate;
    s.motorTorque = w.motorTorque;
    s.brakeTorque = w.brakeTorque;
    s.forwardFriction = w.forwardFriction;
    s.sidewaysFriction = w.sidewaysFriction;
    s.body = 0;
    s.ground = -1;

    const Quaternion rotation = t.Rotation();
    const Vector3 up = rotation * Vector3(0.0f, 1.0f, 0.0f);
    const Vector3 origin = t.TransformPoint(w.center);
    PhysicsWorld::Impl::QueryFilter filter;
    filter.layerMask = Physics::CollisionMask(w.object().Layer());
    filter.triggers = false;
    filter.ignoreBody = &body;
    RaycastHit hit;
    w.state_.travelKnown = true;
    s.grounded = World()->RaycastNearest(origin, -up, travel + radius, filter, hit);
    if (!s.grounded) {
        w.state_.travel = travel;
        return;
    }

    // Centre below the origin; a hit closer than the radius puts the wheel on its hard stop.
    const float centre = hit.distance - radius;
    w.state_.travel = std::clamp(centre, 0.0f, travel);
    s.atStop = centre < 0.0f;
    s.stopDepth = s.atStop ? -centre : 0.0f;
    const float compression = travel - w.state_.travel;
    const float rest = travel * w.suspensionSpring.targetPosition;
    const float weight =
        body.useGravity() ? w.state_.sprungMass * glm::length(Physics::gravity()) : 0.0f;
    s.springForce = weight + w.suspensionSpring.spring * (compression - rest);
    s.damper = std::max(w.suspensionSpring.damper, 0.0f);
    s.suspensionAxis = up;

    s.normal = hit.normal;
    s.groundPoint = hit.point;
    s.point = hit.point + up * w.forceAppPointDistance;
    const Quaternion steered = rotation * AngleAxis(w.steerAngle, Vector3(0.0f, 1.0f, 0.0f));
    Vector3 side = Normalized(glm::cross(hit.normal, steered * Vector3(0.0f, 0.0f, 1.0f)));
    if (IsZeroVector(side))
        side = Normalized(ProjectOnPlane(steered * Vector3(1, 0, 0), hit.normal));
    s.sideways = side;
    s.forward = glm::cross(side, hit.normal);

    if (hit.rigidbody && hit.rigidbody != &body) {
        auto it = std::find(bodyRefs_.begin(), bodyRefs_.end(), hit.rigidbody);
        if (it == bodyRefs_.end()) {
            bodies_.push_back(BodyState(*hit.rigidbody));
            bodyRefs_.push_back(hit.rigidbody);
            it = bodyRefs_.end() - 1;
        }
        s.ground = static_cast<int>(it - bodyRefs_.begin());
    }

    w.state_.hit.point = hit.point;
    w.state_.hit.normal = hit.normal;
    w.state_.hit.forwardDir = s.forward;
    w.state_.hit.sidewaysDir = s.sideways;
    w.state_.hitCollider = hit.collider;
}

}  // namespace engine
