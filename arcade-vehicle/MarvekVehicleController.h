#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Rigidbody;
}

namespace Tevrin {

class GearSystem;
class InputManager_MVX;
class WheelSkid;

// An arcade car that is one rigid body: each wheel is a sphere cast down from a hard point whose
// spring and damper push at that point, the car is driven by changing the body's velocity along
// its forward axis, and each wheel grips sideways with a bounded friction force. The front wheel
// models steer with Ackermann geometry. Wheels: 0 front left, 1 front right, 2 and 3 rear.
class MarvekVehicleController : public engine::Component {
public:
    // Event lists that other components and the vehicle's author bind to.
    struct Vehicle_Events {
        engine::Binding OnTakeOff;
        engine::Binding OnGrounded;
        engine::Binding OnGearChange;
    };

    engine::Ref<InputManager_MVX> inputManager;
    float springForce = 30000.0f;
    float springDamper = 200.0f;
    // Length of each suspension cast; computed at creation.
    float MaxSpringDistance = 0.0f;
    std::array<float, 4> suspensionForce{};
    // m/s along the body's forward axis; also the scale of the speed curves.
    float MaxSpeed = 200.0f;
    // Velocity gained per second at full throttle.
    float Acceleration = 0.0f;
    // Factor by |forward speed| / MaxSpeed.
    engine::AnimationCurve AccelerationCurve;
    // Factor by the body's tilt / 180.
    engine::AnimationCurve InclineAccelerationCurve = engine::AnimationCurve::Constant(0, 1, 1);
    // Degrees.
    float MaxTurnAngle = 30.0f;
    // Factor by forward speed / MaxSpeed.
    engine::AnimationCurve turnCurve;
    float brakeAcceleration = 50.0f;
    float RollingResistance = 2.0f;
    // Sideways grip of the rear wheels while drifting on the handbrake.
    float driftFactor = 0.2f;
    float maxDriftAngle = 60.0f;
    float driftAngle = 0.0f;
    float FrictionCoefficient = 1.0f;
    // Degrees of tilt up to which the car is held on a slope.
    float slopeSlideAngle = 30.0f;
    // Factor by slip.
    engine::AnimationCurve sideFrictionCurve;
    // Factor by |forward speed| / MaxSpeed.
    engine::AnimationCurve forwardFrictionCurve;
    // Its local position is the centre of mass while airborne.
    engine::Ref<engine::Transform> CenterOfMass_air;
    engine::Vector3 CentreOfMass_ground{0.0f};
    bool AutoCounterSteer = false;
    // Acceleration along the body's down axis while grounded.
    float DownForce = 5.0f;
    float airAngularDrag = 0.2f;
    // The visual body that tilts with the car's acceleration.
    engine::Ref<engine::Transform> VehicleBody;
    float forwardBodyTilt = 3.0f;
    float sidewaysBodyTilt = 3.0f;
    // Per-wheel skid and smoke effect, and the skid-mark mesh; a car without them lays no marks.
    std::shared_ptr<engine::Template> WheelSkid;
    std::shared_ptr<engine::Template> SkidMarkController;
    float wheelRadius = 0.0f;
    float maxWheelTravel = 0.2f;
    float skidmarkWidth = 0.0f;
    std::array<engine::Ref<engine::Transform>, 4> HardPoints;
    // Wheel models; each spins its first child.
    std::vector<engine::Ref<engine::Transform>> Wheels;
    Vehicle_Events VehicleEvents;
    bool tempGroundedProperty = false;
    // The last cast per wheel; a cast that misses leaves its record as it was.
    std::array<engine::RaycastHit, 4> wheelHits{};
    float steerInput = 0.0f;
    float accelerationInput = 0.0f;
    float handbrakeInput = 0.0f;
    // Distance between wheels 0 and 1.
    float rearTrack = 0.0f;
    // Distance between wheels 0 and 2.
    float wheelBase = 0.0f;
    float ackermennLeftAngle = 0.0f;
    float ackermennRightAngle = 0.0f;
    engine::Ref<engine::Rigidbody> rb;
    engine::Vector3 localVehicleVelocity{0.0f};
    engine::Vector3 lastVelocity{0.0f};
    int NumberOfGroundedWheels = 0;
    bool vehicleIsGrounded = false;
    std::array<float, 4> offset_Prev{};
    // Off: no steering or throttle, full handbrake.
    bool CanDrive = false;
    // Off: no throttle (the gear shift's cut).
    bool CanAccelerate = false;
    engine::Ref<Tevrin::GearSystem> GearSystem;
    std::array<float, 4> forwardSlip{};
    std::array<float, 4> slipCoeff{};
    std::array<float, 4> skidTotal{};
    std::array<engine::Ref<Tevrin::WheelSkid>, 4> wheelSkids;

    // The last published grounded state; a new value logs and raises the matching event list.
    bool GroundedProperty() const { return tempGroundedProperty; }
    void SetGroundedProperty(bool value);

    // One wheel's spring and damper from hard point P; false when its cast missed.
    bool AddSuspensionForce_2(const engine::Vector3& hardPoint, int wheelIndex);
    void AckermannSteering(float steer);
    void AddAcceleration(float input);
    void AddRollingResistance();
    void brakeLogic(float brake);
    void bodyAnimation();
    // Places and spins a wheel model and updates the wheel's slips.
    void tireVisual(bool grounded, engine::Transform& wheel, engine::Transform& hardPoint,
                    float hitDistance, int wheelIndex);
    // The wheel's sideways grip at its hard point, and the slope hold.
    void AddLateralFriction_2(const engine::Vector3& hardPoint, engine::Transform& wheel,
                              const engine::RaycastHit& hit, bool grounded, float factor,
                              float suspension, int wheelIndex);

    // The steering lock this wheelbase and track allow: beyond it the inner wheel's turn
    // radius would fall to or below half the track.
    static float SteeringLimit(float wheelBase, float track);
    // Ackermann angles in degrees for steer input s, before the turn curve.
    static void AckermannAngles(float wheelBase, float track, float maxTurnAngle, float s,
                                float& left, float& right);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // The name of the first authored reference that is missing, or none.
    const char* MissingReference() const;
    // Logs a missing reference and switches the controller off; false when that happened.
    bool CheckReferences();
};

}  // namespace Tevrin
