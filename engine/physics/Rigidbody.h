#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // N, over the step, mass counts
    Acceleration,    // m/s², over the step, mass ignored
    Impulse,         // N·s, at once, mass counts
    VelocityChange,  // m/s, at once, mass ignored
};

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) != 0;
}

// How the wheel colliders of a body sub-step their tyre maths: stepsBelow sub-steps under the
// speed threshold (m/s), stepsAbove over it.
struct VehicleSubsteps {
    float speedThreshold = 5.0f;
    int stepsBelow = 3;
    int stepsAbove = 1;
};

// A simulated body. Its colliders are those on its object and on descendants without a body of
// their own. Pose: the object's transform is the body's pose; writing it teleports the body.
// Velocities are world-space, at the centre of mass.
class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Damping per second by our law v *= 1 / (1 + c·dt), applied before the simulation.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    // rad/s.
    float maxAngularVelocity = 7.0f;
    // Kept for a renderer; headless poses are the simulated ones.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    float mass() const { return mass_; }
    // Values below 1e-7 kg are raised to it.
    void SetMass(float kilograms);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return kinematic_; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints value);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    // In the object's local space. Computed from the colliders until set; moving it leaves the
    // object's pose where it is.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    Vector3 worldCenterOfMass() const;
    // Principal moments (kg·m²) and the rotation of their axes relative to the object; computed
    // from the colliders (mass spread by volume) until set.
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(const Vector3& principalMoments);
    Quaternion inertiaTensorRotation() const;
    // Back to the tensor computed from the colliders.
    void ResetInertiaTensor();

    // Asked before the body joins the world (in the batch that enables it), sleep holds once it
    // joins, as velocities, constraints and the kinematic switch do.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Accumulated until the step (inside the wheel system they act at once). No effect on a
    // kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    // The velocity of the body's material at a world point, from its current state.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Read by the wheel colliders of this body.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);
    const VehicleSubsteps& vehicleSubsteps() const { return substeps_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;

    struct Accumulated {
        Vector3 force{0.0f}, acceleration{0.0f}, impulse{0.0f}, velocityChange{0.0f};
        Vector3 torque{0.0f}, angularAcceleration{0.0f}, angularImpulse{0.0f},
            angularVelocityChange{0.0f};
        bool any = false;
    };
    struct Pose {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void Accumulate(const Vector3& linear, const Vector3& angular, ForceMode mode);
    // Pending structure changes (new colliders, a new body) before a read.
    void EnsureCurrent() const;
    void CreateBody();
    // The compound from these colliders (their poses read now), then the mass properties.
    void BuildCompound(std::vector<Collider*> solids);
    // Centre of mass, inertia and the body frame from the colliders and the settings; keeps the
    // object's pose and the motion of its material.
    void ApplyMassProperties();
    // The compound, or the lone collider's shape when it sits on the body frame.
    void ChooseShape();
    void ApplyFlags();
    void ApplyGravity();
    // Added to the Bullet world: flags, gravity and what was asked of the body before it joined.
    void JoinedWorld();
    void FlushForces(float dt);
    void ApplyDamping(float dt);
    void ClampAngularVelocity();
    // The object's pose from the simulated one, and back.
    Pose ObjectPose() const;
    void Teleport();
    Pose RelativeToObject(const Vector3& worldPosition, const Quaternion& worldRotation) const;

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept while the body is outside the simulation.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_{0.0f};
    bool customInertia_ = false;
    Vector3 inertia_{1.0f / 6.0f};
    Quaternion inertiaRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    VehicleSubsteps substeps_;
    Accumulated pending_;

    // Simulation state, owned by the physics world while the body is in it.
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    // Solid colliders by compound child index, with their poses in the object's (unscaled)
    // frame; triggers ride along as their own objects.
    std::vector<Collider*> solids_;
    std::vector<Pose> solidPoses_;
    std::vector<Collider*> triggers_;
    // The centre-of-mass frame (principal axes) in the object's unscaled frame.
    Pose frame_;
    bool registered_ = false;
    bool inWorld_ = false;
    // Sleep asked for before the body joined the world.
    bool sleepRequested_ = false;
    bool compoundDirty_ = true;
    int depth_ = 0;
    std::uint64_t syncedPoseVersion_ = 0;
    Vector3 snapshotVelocity_{0.0f};
    std::uint64_t snapshotStep_ = 0;
};

}  // namespace engine
