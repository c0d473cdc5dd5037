/*
 * Places and aims the player camera around the target vehicle. Input callbacks and drags only
 * store state; the frame step smooths the orbit angles and field of view, the physics step records
 * acceleration and whether the view is blocked, and the after-frame step reads all of this to pose
 * the rig. A mode change is just a write to cameraMode: the after-frame step compares it with
 * lastCameraMode and then calls ResetCamera, which does the parenting and set-up. Without an
 * active camera and a target, these steps leave the rig where it is.
 */
#include "vehicle-framework/vehicle/VELK_Camera.h"

#include <cmath>
#include <vector>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_GetBounds.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_CinematicCamera.h"
#include "vehicle-framework/vehicle/VELK_FixedCamera.h"
#include "vehicle-framework/vehicle/VELK_HoodCamera.h"
#include "vehicle-framework/vehicle/VELK_WheelCamera.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Normalised linear interpolation of rotations along the shorter way, t clamped.
Quaternion LerpRotation(Quaternion a, Quaternion b, float t) {
    // Callers pass rate times frame time, which passes 1 on a long frame: 10 * 0.2 s gives 2, and
    // unclamped the blend would overshoot its goal.
    t = engine::Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative keeps the blend on the shorter arc.
    if (glm::dot(a, b) < 0.0f) b = -b;
    const Quaternion mixed = a * (1.0f - t) + b * t;
    const float length = glm::length(mixed);
    // A blend of zero length has no direction to normalise, so the identity is returned instead of
    // dividing by zero.
    return length > 0.0f ? mixed / length : kIdentity;
}

// Angles in [0, 360) as the engine reads them.
Vector3 Angles(const Quaternion& rotation) {
    return engine::EulerAngles(rotation);
}

}  // namespace

VELK_HoodCamera* VELK_Camera::CameraTarget::HoodCamera() {
    VELK_CarController* vehicle = playerVehicle.Get();
    if (!vehicle) return nullptr;
    // Inactive mounts are not found, and a failed search is not remembered, so a mount that is
    // activated later is picked up by the next call. SetTarget replaces the whole struct, which
    // keeps one vehicle's mounts from being used for another.
    if (!_hoodCamera) _hoodCamera = vehicle->GetComponentInChildren<VELK_HoodCamera>(false);
    return _hoodCamera.Get();
}

VELK_WheelCamera* VELK_Camera::CameraTarget::WheelCamera() {
    VELK_CarController* vehicle = playerVehicle.Get();
    if (!vehicle) return nullptr;
    if (!_wheelCamera) _wheelCamera = vehicle->GetComponentInChildren<VELK_WheelCamera>(false);
    return _wheelCamera.Get();
}

VELK_FixedCamera* VELK_Camera::FixedCamera() {
    return VELK_FixedCamera::Instance();
}

VELK_CinematicCamera* VELK_Camera::CinematicCamera() {
    return VELK_CinematicCamera::Instance();
}

void VELK_Camera::OnCreate() {
    actualCamera = GetComponentInChildren<engine::Camera>(true);
    // A pivot that is already assigned keeps its own place and camera arrangement; the rest runs
    // only for a rig without one.
    if (pivot) return;
    engine::Transform* found = transform().Find("Pivot");
    engine::SceneObject* made = found ? &found->object() : engine::SceneObject::Create("Pivot");
    pivot = made;
    made->transform().SetParent(&transform(), false);
    made->transform().SetLocalPositionAndRotation(Vector3(0.0f), kIdentity);
    if (engine::Camera* camera = actualCamera.Get())
        camera->transform().SetParent(&made->transform(), true);
}

void VELK_Camera::OnEnable() {
    VELK_Events::Event_OnVELKCameraSpawned(this);
    changedCamera_.token = VELK_InputManager::OnChangedCamera.Subscribe(
        [this] { VELK_InputManager_OnChangedCamera(); });
    lookBackCamera_.token = VELK_InputManager::OnLookBackCamera.Subscribe(
        [this](bool state) { VELK_InputManager_OnLookBackCamera(state); });
    holdOrbitCamera_.token = VELK_InputManager::OnHoldOrbitCamera.Subscribe(
        [this](bool state) { VELK_InputManager_OnHoldOrbitCamera(state); });
}

void VELK_Camera::OnDisable() {
    // The callbacks hold a raw pointer to this camera, so they must not outlast its enabled time.
    // OnEnable takes fresh tokens.
    changedCamera_.token.Reset();
    lookBackCamera_.token.Reset();
    holdOrbitCamera_.token.Reset();
}

void VELK_Camera::OnDestroy() {
    // The point is created as an object of its own and not parented to the rig, so it has to be
    // destroyed separately.
    if (engine::Transform* point = TPSAccelerationPoint.Get()) engine::Destroy(&point->object());
}

void VELK_Camera::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(cameraTarget.playerVehicle);
    map.Remap(cameraTarget._hoodCamera);
    map.Remap(cameraTarget._wheelCamera);
    map.Remap(actualCamera);
    map.Remap(pivot);
}

void VELK_Camera::VELK_InputManager_OnChangedCamera() {
    ChangeCamera();
}

void VELK_Camera::VELK_InputManager_OnLookBackCamera(bool state) {
    lookBackNow = state;
}

void VELK_Camera::VELK_InputManager_OnHoldOrbitCamera(bool state) {
    orbitHolding = state;
}

bool VELK_Camera::IsCameraActive() const {
    const engine::Camera* camera = actualCamera.Get();
    return camera && camera->object().ActiveSelf() && camera->enabled() &&
           camera->object().ActiveInHierarchy();
}

void VELK_Camera::ToggleCamera(bool state) {
    // Only the flag changes here; the next OnFrame switches the camera object on or off.
    isRendering = state;
}

void VELK_Camera::SetTarget(VELK_CarController* vehicle) {
    // Null is ignored and the old target stays; RemoveTarget is the way to let go of a vehicle.
    if (!vehicle) return;
    cameraTarget = CameraTarget{};
    cameraTarget.playerVehicle = vehicle;
    // The target must be stored before this, because AutoFocus reads it and ends at once when
    // there is none.
    if (TPSAutoFocus) StartRoutine(AutoFocus());
    ResetCamera();
    // The third-person methods start from this rotation, so a new target is seen from its own
    // heading at once instead of after a swing from the previous view.
    TPSLastRotation = vehicle->transform().Rotation();
}

void VELK_Camera::RemoveTarget() {
    // The rig may hang under a mount on the vehicle and would go on moving with it, so it is
    // detached first.
    transform().SetParent(nullptr, true);
    cameraTarget.playerVehicle = nullptr;
}

void VELK_Camera::ChangeCamera() {
    for (;;) {
        // Steps through the modes in a ring: after 5 comes 0. The loop must end because TPS
        // accepts unconditionally, so with all the optional modes off the search comes back to 0.
        cameraSwitchCount = cameraSwitchCount + 1 >= 6 ? 0 : cameraSwitchCount + 1;
        bool taken = false;
        switch (static_cast<CameraMode>(cameraSwitchCount)) {
            case CameraMode::TPS:
                taken = true;
                break;
            case CameraMode::FPS:
                taken = useHoodCameraMode && cameraTarget.HoodCamera();
                break;
            case CameraMode::WHEEL:
                taken = useWheelCameraMode && cameraTarget.WheelCamera();
                break;
            case CameraMode::FIXED:
                taken = useFixedCameraMode;
                break;
            case CameraMode::CINEMATIC:
                taken = useCinematicCameraMode;
                break;
            case CameraMode::TOP:
                taken = useTopCameraMode;
                break;
        }
        if (taken) {
            cameraMode = static_cast<CameraMode>(cameraSwitchCount);
            return;
        }
    }
}

void VELK_Camera::ChangeCamera(CameraMode mode) {
    cameraMode = mode;
}

void VELK_Camera::ParentTo(engine::Transform& mount) {
    transform().SetParent(&mount, false);
    transform().SetLocalPositionAndRotation(Vector3(0.0f), kIdentity);
}

void VELK_Camera::ResetCamera() {
    // Tracking stops for every mode first, and only the FIXED case below turns it on again.
    if (VELK_FixedCamera* fixed = FixedCamera()) fixed->canTrackNow = false;

    TPSTiltAngle = 0.0f;
    collisionPos = Vector3(0.0f);
    collisionRot = kIdentity;
    engine::Camera* camera = actualCamera.Get();
    if (camera) camera->transform().SetLocalPositionAndRotation(Vector3(0.0f), kIdentity);
    // Clears the pivot's pose as well, since the top view pushes the pivot back by
    // topCameraDistance and that shift would otherwise carry over into the next mode.
    if (engine::SceneObject* p = pivot.Get())
        p->transform().SetLocalPositionAndRotation(collisionPos, collisionRot);

    orbitHolding = false;
    orbitX = TPSStartRotation.y;
    orbitY = TPSStartRotation.x;
    TPSStartRotation = Vector3(0.0f);
    // A start rotation is a new orbit the next orbit step sees; otherwise there is none.
    orbiting = false;
    oldOrbitX = 0.0f;

    // The top view may have made the camera orthographic; the other modes need perspective.
    if (camera) camera->orthographic = false;
    // A block seen in the previous mode must not count in the new one: a leftover flag would throw
    // the wheel or cinematic view straight back to third person.
    occluded = false;

    // A mode whose mount is missing has nothing to hold the rig: third person instead.
    VELK_HoodCamera* hood = cameraMode == CameraMode::FPS ? cameraTarget.HoodCamera() : nullptr;
    VELK_WheelCamera* wheel =
        cameraMode == CameraMode::WHEEL ? cameraTarget.WheelCamera() : nullptr;
    VELK_CinematicCamera* cinematic =
        cameraMode == CameraMode::CINEMATIC ? CinematicCamera() : nullptr;
    // The mounts are looked up before the switch so that its FPS, WHEEL and CINEMATIC cases can
    // use them without a null test.
    if ((cameraMode == CameraMode::FPS && !hood) || (cameraMode == CameraMode::WHEEL && !wheel) ||
        (cameraMode == CameraMode::CINEMATIC && (!cinematic || !cinematic->pivot)))
        cameraMode = CameraMode::TPS;

    switch (cameraMode) {
        case CameraMode::TPS:
            transform().SetParent(nullptr, true);
            targetFieldOfView = TPSMinimumFOV;
            break;
        case CameraMode::FPS:
            ParentTo(hood->transform());
            targetFieldOfView = hoodCameraFOV;
            hood->FixShake();
            break;
        case CameraMode::WHEEL:
            ParentTo(wheel->transform());
            targetFieldOfView = wheelCameraFOV;
            break;
        case CameraMode::FIXED:
            if (VELK_FixedCamera* fixed = FixedCamera()) {
                ParentTo(fixed->transform());
                fixed->canTrackNow = true;
            }
            targetFieldOfView = 60.0f;
            break;
        case CameraMode::CINEMATIC:
            ParentTo(cinematic->pivot->transform());
            targetFieldOfView = 30.0f;
            break;
        case CameraMode::TOP: {
            transform().SetParent(nullptr, true);
            targetFieldOfView = minimumOrtSize;
            if (engine::SceneObject* p = pivot.Get())
                p->transform().SetLocalPositionAndRotation(Vector3(0.0f), kIdentity);
            if (VELK_CarController* vehicle = cameraTarget.playerVehicle.Get()) {
                const engine::Transform& car = vehicle->transform();
                targetPosition = car.Position() + car.Forward() * topCameraDistanceOffset;
                transform().SetPosition(car.Position());
            }
            break;
        }
    }

    // Sets the field of view in one step on a reset; after that OnFrame eases it towards
    // targetFieldOfView.
    if (camera) camera->fieldOfView = targetFieldOfView;
}

engine::Routine VELK_Camera::AutoFocus() {
    VELK_CarController* vehicle = cameraTarget.playerVehicle.Get();
    if (!vehicle) co_return;
    co_await Focus(VELK_GetBounds::MaxBoundsExtent(vehicle->transform()), 2.0f, 4.0f);
}

engine::Routine VELK_Camera::AutoFocus(engine::Transform& bounds) {
    co_await Focus(VELK_GetBounds::MaxBoundsExtent(bounds), 2.0f, 4.0f);
}

engine::Routine VELK_Camera::AutoFocus(engine::Transform& bounds1, engine::Transform& bounds2) {
    // The extents are measured once, before the first wait, so changes to the models during the
    // ease do not move the goal. The summed size gets more time and a higher rate than a single
    // model does.
    co_await Focus(
        VELK_GetBounds::MaxBoundsExtent(bounds1) + VELK_GetBounds::MaxBoundsExtent(bounds2), 3.0f,
        6.0f);
}

engine::Routine VELK_Camera::AutoFocus(engine::Transform& bounds1, engine::Transform& bounds2,
                                       engine::Transform& bounds3) {
    co_await Focus(VELK_GetBounds::MaxBoundsExtent(bounds1) +
                       VELK_GetBounds::MaxBoundsExtent(bounds2) +
                       VELK_GetBounds::MaxBoundsExtent(bounds3),
                   3.0f, 6.0f);
}

// Reads the two fields at every step, so values others write meanwhile are where it goes on from.
engine::Routine VELK_Camera::Focus(float extent, float seconds, float rate) {
    // An extent of 2 gives a distance of 5.8 and a height of 1.3.
    const float distance = extent * 2.9f;
    const float height = extent * 0.65f;
    float timer = seconds;
    while (timer > 0.0f) {
        const float dt = engine::Time::DeltaTime();
        timer -= dt;
        // The rate is in units per second, so the movement takes the same time at any frame rate,
        // and MoveTowards stops at the goal without passing it.
        TPSDistance = engine::MoveTowards(TPSDistance, distance, rate * dt);
        TPSHeight = engine::MoveTowards(TPSHeight, height, rate * dt);
        co_await engine::NextFrame();
    }
    // At a rate of 4 for two seconds the fields travel about 8 units at most; whatever is left
    // after that is made up here in one jump.
    TPSDistance = distance;
    TPSHeight = height;
}

void VELK_Camera::OnDrag(const engine::PointerEventData& pointerData) {
    // Drags steer the orbit only in holding mode. In the other mode OnFrame adds the mouse input,
    // so one movement is never counted by both.
    if (!useOrbitOnlyHolding) return;
    // With the default speed of 100, a delta of 50 turns the orbit by 5 degrees.
    orbitX += pointerData.delta.x * orbitXSpeed / 1000.0f;
    orbitY -= pointerData.delta.y * orbitYSpeed / 1000.0f;
    orbitResetTimer = 0.0f;
}

void VELK_Camera::OnFrame() {
    engine::Camera* camera = actualCamera.Get();
    if (camera) {
        engine::SceneObject& view = camera->object();
        // This must come before the IsCameraActive test below: a camera that was switched off
        // fails that test, so further down it could not be switched on again.
        if (isRendering && !view.ActiveSelf()) view.SetActive(true);
        if (!isRendering && view.ActiveSelf()) view.SetActive(false);
    }
    VELK_CarController* vehicle = cameraTarget.playerVehicle.Get();
    if (!IsCameraActive() || !vehicle) return;
    const float dt = engine::Time::DeltaTime();

    if (VELK_InputManager* manager = VELK_InputManager::Instance()) inputs = manager->GetInputs();
    if (!useOrbitOnlyHolding && inputs) {
        orbitX += inputs->mouseInput.x;
        orbitY -= inputs->mouseInput.y;
    }
    // Limiting the goal itself, and not just the smoothed value, means that input beyond a limit
    // is not stored up and has to be undone first.
    orbitY = engine::Clamp(orbitY, minOrbitY, maxOrbitY);
    // Each frame closes a share of the remaining gap: with the default orbitSmooth of 40, a frame
    // of 0.01 s closes 0.4 of it, and frames of 0.025 s or longer close it fully.
    orbitX_Smoothed = engine::Lerp(orbitX_Smoothed, orbitX, engine::Clamp01(orbitSmooth * dt));
    orbitY_Smoothed = engine::Lerp(orbitY_Smoothed, orbitY, engine::Clamp01(orbitSmooth * dt));

    camera->fieldOfView =
        engine::Lerp(camera->fieldOfView, targetFieldOfView, engine::Clamp01(5.0f * dt));

    if (TPSDynamic) {
        if (!TPSAccelerationPoint) {
            engine::SceneObject* point = engine::SceneObject::Create("TPSAccelerationPoint");
            point->SetHiddenInHierarchy(true);
            TPSAccelerationPoint = &point->transform();
        }
        acceleration_Smoothed = engine::SmoothDamp(
            acceleration_Smoothed, acceleration, accelerationVelocity, 0.3f, engine::Infinity, dt);
        engine::Transform& point = *TPSAccelerationPoint;
        // The point is put back on the vehicle each frame before it is shifted, so offsets do not
        // add up. It then moves against the acceleration: a smoothed z of 0.1 puts it 0.2 behind
        // the vehicle.
        point.SetPositionAndRotation(vehicle->transform().Position(),
                                     vehicle->transform().Rotation());
        point.SetPosition(point.Position() - point.Rotation() * (2.0f * acceleration_Smoothed));
    } else {
        // When the dynamic follow is turned on again, the smoothed value builds up from zero and
        // not from an old acceleration.
        acceleration_Smoothed = Vector3(0.0f);
    }
}

void VELK_Camera::OnAfterFrame() {
    VELK_CarController* vehicle = cameraTarget.playerVehicle.Get();
    // While the time scale is zero the rig stands still, and a mode change that was asked for
    // waits until time runs again.
    if (!IsCameraActive() || !vehicle || !vehicle->object().ActiveInHierarchy() ||
        !(engine::Time::TimeScale() > 0.0f))
        return;

    switch (cameraMode) {
        case CameraMode::TPS:
            // Orbit comes first because it decides in this same frame whether the view is orbiting
            // and which angles the follow methods read.
            if (useOrbitInTPSCameraMode) Orbit();
            if (tPSMode == TPSMode::TPS1)
                TPS();
            else
                TPS2();
            break;
        case CameraMode::FPS: {
            if (useOrbitInHoodCameraMode) Orbit();
            // The mount gives the rig its position, but the rotation is taken from the vehicle and
            // written in world space every frame.
            Quaternion rotation = vehicle->transform().Rotation();
            if (useOrbitInHoodCameraMode)
                rotation =
                    rotation * engine::Euler(Vector3(orbitY_Smoothed, orbitX_Smoothed, 0.0f));
            transform().SetRotation(rotation);
            break;
        }
        case CameraMode::WHEEL:
            // Writing the mode is enough: the comparison after the switch notices it and resets
            // the camera in this same pass.
            if (useOcclusion && occluded) cameraMode = CameraMode::TPS;
            break;
        case CameraMode::FIXED:
            if (VELK_FixedCamera* fixed = FixedCamera()) {
                // Keeps the fixed camera in world space, so no moving parent carries it and the
                // rig mounted on it.
                fixed->transform().SetParent(nullptr, true);
                if (useOcclusion && occluded) {
                    // A blocked view moves the fixed camera instead of leaving the mode. Clearing
                    // the flag makes one block cause one move, until a physics step reports
                    // another.
                    fixed->ChangePosition();
                    occluded = false;
                }
            }
            break;
        case CameraMode::CINEMATIC:
            if (VELK_CinematicCamera* cinematic = CinematicCamera()) {
                cinematic->transform().SetParent(nullptr, true);
                // Replaces the 30 set by ResetCamera, so changes to the cinematic camera's own
                // field of view are followed every frame.
                targetFieldOfView = cinematic->targetFOV;
            }
            if (useOcclusion && occluded) cameraMode = CameraMode::TPS;
            break;
        case CameraMode::TOP:
            TOP();
            break;
    }

    if (cameraMode != lastCameraMode) ResetCamera();
    // Stored after the reset, which may itself have fallen back to TPS; storing the mode earlier
    // would make the next frame reset again.
    lastCameraMode = cameraMode;

    if (useAutoChangeCamera) {
        autoChangeCameraTimer += engine::Time::DeltaTime();
        if (autoChangeCameraTimer >= 10.0f) {
            autoChangeCameraTimer = 0.0f;
            // The mode comparison has already run, so this change is set up in the next
            // after-frame pass.
            ChangeCamera();
        }
    } else {
        autoChangeCameraTimer = 0.0f;
    }
}

void VELK_Camera::Orbit() {
    VELK_CarController* vehicle = cameraTarget.playerVehicle.Get();
    // New input shows as a difference from the value seen last time, whichever source it came
    // from.
    if (orbitX != oldOrbitX) {
        // An orbit that starts from rest starts at the vehicle's heading.
        if (!orbiting) {
            orbitX = Angles(vehicle->transform().Rotation()).y;
            // The smoothed yaw jumps along with the goal, otherwise the view would first sweep
            // round from an old value.
            orbitX_Smoothed = orbitX;
            orbiting = true;
        }
        oldOrbitX = orbitX;
        // Each new movement restarts a two-second hold, during which the orbit is not given up
        // even at speed.
        orbitResetTimer = 2.0f;
    }
    if (orbitY != oldOrbitY) {
        oldOrbitY = orbitY;
        orbitResetTimer = 2.0f;
    }
    if (orbitResetTimer > 0.0f) orbitResetTimer -= engine::Time::DeltaTime();
    // At a speed of 25 or more in either direction, an orbit left alone until the timer runs out
    // returns to following; a slow or standing vehicle keeps its orbit.
    if (orbitReset && std::abs(vehicle->speed) >= 25.0f && orbitResetTimer <= 0.0f) {
        orbitX = 0.0f;
        orbitY = 0.0f;
        // Back to following: the return to zero is no new orbit.
        orbiting = false;
        oldOrbitX = 0.0f;
        oldOrbitY = 0.0f;
    }
}

// Eases in two stages: the stored offset decays to zero, and the pivot chases the stored offset at
// twice that rate. In a frame of 0.02 s the offset loses a tenth, and the pivot closes a fifth of
// its gap.
void VELK_Camera::EaseCollisionOffset(float dt) {
    if (dt != 0.0f) {
        collisionPos = engine::Lerp(collisionPos, Vector3(0.0f), engine::Clamp01(5.0f * dt));
        collisionRot = LerpRotation(collisionRot, kIdentity, 5.0f * dt);
    }
    if (engine::SceneObject* p = pivot.Get()) {
        engine::Transform& t = p->transform();
        t.SetLocalPositionAndRotation(
            engine::Lerp(t.LocalPosition(), collisionPos, engine::Clamp01(10.0f * dt)),
            LerpRotation(t.LocalRotation(), collisionRot, 10.0f * dt));
    }
}

void VELK_Camera::TPS2() {
    VELK_CarController* vehicle = cameraTarget.playerVehicle.Get();
    const engine::Transform& car = vehicle->transform();
    engine::Transform& rig = transform();
    const float dt = engine::Time::DeltaTime();
    const float fdt = engine::Time::FixedDeltaTime();

    // Goes back to the rotation saved before pitch and tilt were added last frame. Starting from
    // the displayed rotation would add them again every frame.
    rig.SetRotation(TPSLastRotation);

    direction = TPSAutoReverse ? vehicle->direction : 1;
    // Looking back flips whatever was chosen above, so doing it while the view is already reversed
    // shows the forward direction again.
    if (lookBackNow) direction = -direction;

    // Built from a forward vector and the world up, so this rotation carries no roll; with
    // TPSLockZ the roll is read from the car instead.
    const Vector3 e =
        Angles(engine::LookRotation(car.Forward() * static_cast<float>(direction), kUp));
    const Vector3 current = Angles(rig.Rotation());
    const float pitch = TPSLockX ? e.x : current.x;
    const float yaw = TPSLockY ? e.y : current.y;
    const float roll = TPSLockZ ? Angles(car.Rotation()).z : 0.0f;

    float damping = TPSRotationDamping;
    // In the air, after the first second of running time, the damping of 0 makes the turn share 0,
    // so the view keeps its rotation while the vehicle tumbles.
    if (TPSFreeFall && engine::Time::TimeSinceStart() >= 1.0f && !vehicle->IsGrounded())
        damping = 0.0f;
    rig.SetRotation(engine::Slerp(rig.Rotation(), engine::Euler(Vector3(pitch, yaw, roll)),
                                  damping * 10.0f * dt));

    Vector3 angles = Angles(rig.Rotation());
    if (useOrbitInTPSCameraMode) {
        // An orbitY of 0 counts as no vertical orbit, and the pitch from the follow turn stays.
        // Yaw has its own flag to tell the two cases apart.
        if (orbitY != 0.0f) {
            angles.x = orbitY_Smoothed;
            angles.z = 0.0f;
        }
        if (orbiting) {
            angles.y = orbitX_Smoothed;
            angles.z = 0.0f;
        }
    }
    rig.SetRotation(engine::Euler(angles));

    // The rotation has to be final by now, because the rig is set back along its own forward axis.
    // With the default values and a level view along the car's heading, it ends 6.3 behind the car
    // and 1.5 above it.
    Vector3 position = car.Position() + car.Rotation() * TPSOffset;
    position -= rig.Forward() * TPSDistance;
    position += kUp * TPSHeight;
    rig.SetPosition(position);

    float pitchOffset = 0.0f;
    if (TPSDynamic && TPSAccelerationPoint) {
        const Vector3 point = TPSAccelerationPoint->Position();
        // With a fixed step of 0.02 s the factor is 1, so the rig shifts by the point's full
        // offset. A point 0.2 behind the car moves the rig back by 0.2 and gives a pitch offset of
        // -1.2 degrees.
        rig.SetPosition(rig.Position() - (car.Position() - point) * fdt * 50.0f);
        pitchOffset = car.InverseTransformDirection(point - car.Position()).z * fdt * 300.0f;
    }

    // Runs once the position is complete, since the ray is cast to where the rig now stands.
    if (useOcclusion) OccludeRay(car.Position());

    EaseCollisionOffset(dt);
    TPSLastRotation = rig.Rotation();

    const engine::Rigidbody* body = vehicle->Rigid();
    const float sideways = body ? car.InverseTransformDirection(body->velocity()).x : 0.0f;
    // The share stays between -0.4 and 0.4. Sideways speed 5 gives 0.2, a tilt of 3 degrees with
    // the default maximum of 15, and from speed 10 upwards the tilt stays at 6.
    const float share = sideways < -10.0f ? -0.4f : std::min(sideways, 10.0f) * 0.04f;
    TPSTiltAngle = TPSTiltMultiplier * TPSTiltMaximum * share;

    rig.SetRotation(rig.Rotation() *
                    engine::Euler(Vector3(TPSPitch + pitchOffset, 0.0f, TPSYaw + TPSTiltAngle)));

    // With the default limits, speed 0 aims at 40, speed 75 at 50, and speed 150 or more at 60.
    targetFieldOfView = engine::Lerp(TPSMinimumFOV, TPSMaximumFOV,
                                     std::min(std::abs(vehicle->speed) / 150.0f, 1.0f));
}

void VELK_Camera::TPS() {
    VELK_CarController* vehicle = cameraTarget.playerVehicle.Get();
    const engine::Transform& car = vehicle->transform();
    engine::Transform& rig = transform();
    const float dt = engine::Time::DeltaTime();
    const float fdt = engine::Time::FixedDeltaTime();

    rig.SetRotation(TPSLastRotation);

    direction = vehicle->direction;
    // Looking back wins over the driving direction here: the yaw offset is 180 whether the vehicle
    // drives forwards or in reverse.
    const bool facesForward = !lookBackNow && (!TPSAutoReverse || direction == 1);
    const float yawOffset = facesForward ? 0.0f : 180.0f;

    // Higher values turn faster, because the smoothing time is 1 - s: 0 when looking back, 0.5
    // with the default damping, and 11 seconds in the air, which all but holds the view.
    float s = lookBackNow ? 1.0f : TPSRotationDamping;
    if (TPSFreeFall && engine::Time::TimeSinceStart() >= 1.0f && !vehicle->IsGrounded()) s = -10.0f;
    const float smoothTime = 1.0f - s;

    const Vector3 current = Angles(rig.Rotation());
    const Vector3 carAngles = Angles(car.Rotation());

    float pitch = 0.0f;
    // Seen from the opposite side, a slope runs the other way, so the car's pitch changes sign
    // when the view faces backwards.
    if (TPSLockX)
        pitch = engine::SmoothDampAngle(current.x, facesForward ? carAngles.x : -carAngles.x,
                                        xVelocity, smoothTime, engine::Infinity, dt);
    if (useOrbitInTPSCameraMode && orbitY != 0.0f) pitch = orbitY_Smoothed;

    float yaw = 0.0f;
    if (useOrbitInTPSCameraMode && orbiting) {
        const float target = TPSLockY ? carAngles.y + orbitX_Smoothed : orbitX_Smoothed;
        yaw = engine::SmoothDampAngle(current.y, target, yVelocity, 0.025f, engine::Infinity, dt);
    } else if (TPSLockY) {
        yaw = engine::SmoothDampAngle(current.y, carAngles.y + yawOffset, yVelocity, smoothTime,
                                      engine::Infinity, dt);
    }

    const float roll = TPSLockZ ? engine::SmoothDampAngle(current.z, carAngles.z, zVelocity,
                                                          smoothTime, engine::Infinity, dt)
                                : 0.0f;

    // Leaves before anything is written: a value that is not finite would reach the rig and be
    // saved in TPSLastRotation, the starting point of the next frame.
    if (!std::isfinite(pitch) || !std::isfinite(yaw) || !std::isfinite(roll)) return;

    const Quaternion r = engine::Euler(Vector3(pitch, yaw, roll));

    float pitchOffset = 0.0f;
    if (TPSDynamic && TPSAccelerationPoint)
        pitchOffset =
            car.InverseTransformDirection(TPSAccelerationPoint->Position() - car.Position()).z *
            fdt * 500.0f;

    // The distance follows the view rotation and TPSOffset follows the car, while the height goes
    // along the world's up axis, so a sloping road does not tip it over.
    rig.SetPositionAndRotation(car.Position() + r * Vector3(0.0f, 0.0f, -TPSDistance) +
                                   car.Rotation() * TPSOffset + kUp * TPSHeight,
                               r);

    EaseCollisionOffset(dt);

    targetFieldOfView = engine::Lerp(TPSMinimumFOV, TPSMaximumFOV,
                                     std::min(std::abs(vehicle->speed) / 150.0f, 1.0f));

    const engine::Rigidbody* body = vehicle->Rigid();
    const float u = body ? body->velocity().x : 0.0f;
    TPSTiltAngle =
        TPSTiltMultiplier * TPSTiltMaximum * engine::Clamp(u, -1.0f, 1.0f) * std::abs(u) / 250.0f;

    if (useOcclusion) OccludeRay(car.Position());

    // Saved before pitch and tilt go on, so that the next frame's smoothing starts from the plain
    // follow rotation.
    TPSLastRotation = rig.Rotation();
    rig.SetRotation(rig.Rotation() *
                    engine::Euler(Vector3(TPSPitch + pitchOffset, 0.0f, TPSYaw + TPSTiltAngle)));
}

void VELK_Camera::TOP() {
    VELK_CarController* vehicle = cameraTarget.playerVehicle.Get();
    const engine::Transform& car = vehicle->transform();
    engine::Camera* camera = actualCamera.Get();
    // Needs no null test because OnAfterFrame gets here only after IsCameraActive has found a
    // camera.
    camera->orthographic = useOrthoForTopCamera;
    // Half of speed 100 gives 0.5: with the defaults, the view centre moves 5 units ahead of the
    // car and the size becomes 15.
    const float k = std::min(std::abs(vehicle->speed) / 100.0f, 1.0f);
    topCameraDistanceOffset = maximumZDistanceOffset * k;
    targetFieldOfView = engine::Lerp(minimumOrtSize, maximumOrtSize, k);
    camera->orthographicSize = targetFieldOfView;
    targetPosition = car.Position() + car.Forward() * topCameraDistanceOffset;
    transform().SetPositionAndRotation(targetPosition, engine::Euler(topCameraAngle));
    // The rig stays at the point being looked at; shifting the pivot back along its local z axis
    // gives the camera its distance at whatever angle is set.
    if (engine::SceneObject* p = pivot.Get())
        p->transform().SetLocalPosition(Vector3(0.0f, 0.0f, -topCameraDistance));
}

bool VELK_Camera::BlockedBetween(const Vector3& from, const Vector3& to,
                                 engine::RaycastHit& hit) const {
    const VELK_CarController* vehicle = cameraTarget.playerVehicle.Get();
    const Vector3 line = to - from;
    const float length = glm::length(line);
    // Two points at the same place give no direction, and dividing by the length would fail; the
    // negated test also catches a length that is not a number.
    if (!(length > 0.0f)) return false;
    // Every hit, nearest first: the vehicle's own colliders are passed over, not taken as the
    // answer.
    for (const engine::RaycastHit& candidate :
         engine::Physics::RaycastAll(from, line / length, length, occlusionLayerMask,
                                     engine::QueryTriggerInteraction::Ignore)) {
        const engine::Collider* collider = candidate.collider;
        if (!collider || collider->isTrigger()) continue;
        if (vehicle && collider->transform().IsChildOf(vehicle->transform())) continue;
        // The output is written only when true is returned, so a caller must not read it after
        // false.
        hit = candidate;
        return true;
    }
    return false;
}

void VELK_Camera::OccludeRay(const Vector3& followPoint) {
    engine::RaycastHit hit;
    // Stops 0.2 off the surface along its normal, so the rig does not sit in the obstacle itself.
    if (BlockedBetween(followPoint, transform().Position(), hit))
        transform().SetPosition(hit.point + hit.normal * 0.2f);
}

void VELK_Camera::OnPhysicsStep() {
    VELK_CarController* vehicle = cameraTarget.playerVehicle.Get();
    if (!IsCameraActive() || !vehicle || !vehicle->object().ActiveInHierarchy()) return;
    const engine::Transform& car = vehicle->transform();

    engine::RaycastHit hit;
    // The flag is only ever set here, so a block lasts until the after-frame step uses it or a
    // reset clears it, even if the view is free again by then.
    if (BlockedBetween(car.Position(), transform().Position(), hit)) occluded = true;

    const engine::Rigidbody* body = vehicle->Rigid();
    const Vector3 velocity = body ? car.InverseTransformDirection(body->velocity()) : Vector3(0.0f);
    // This is the change in velocity per physics step, in the car's own axes, and is not divided
    // by the step time.
    acceleration = velocity - lastVelocity;
    lastVelocity = velocity;
    // The test is on the squared length, so 0.01 means a length of 0.1; longer changes are cut to
    // that length and shorter ones pass unchanged.
    if (glm::dot(acceleration, acceleration) > 0.01f)
        acceleration = glm::normalize(acceleration) * 0.1f;
    // The effect fades with speed and is gone at 200. At speed 100, a capped forward change of 0.1
    // becomes 0.1 * 0.5 * 1.75 = 0.0875.
    const float t = engine::Clamp01(vehicle->absoluteSpeed() / 200.0f);
    acceleration.y = 0.0f;
    // Sideways, the velocity itself is used in place of its change, so a steady slide keeps the
    // point displaced: 5 units at speed 100 give 0.1.
    acceleration.x = velocity.x * 0.04f * (1.0f - t);
    acceleration.z = acceleration.z * (1.0f - t) * 1.75f;
}
