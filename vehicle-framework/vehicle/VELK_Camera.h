#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"
#include "vehicle-framework/core/VELK_Inputs.h"

class VELK_CarController;
class VELK_CinematicCamera;
class VELK_FixedCamera;
class VELK_HoodCamera;
class VELK_WheelCamera;

// The player camera: a rig (this object) with a child "Pivot" carrying the rendering camera. It
// follows the player vehicle in one of six modes. Third person and top view move the rig in world
// space; the hood, wheel, fixed and cinematic modes parent the rig to a mount and zero its local
// pose; the pivot's local pose carries the decaying collision offset. The scene manager gives it
// its target when a vehicle registers as the player vehicle.
class VELK_Camera : public VELK_GenericComponent {
public:
    enum class CameraMode { TPS = 0, FPS = 1, WHEEL = 2, FIXED = 3, CINEMATIC = 4, TOP = 5 };
    enum class TPSMode { TPS1 = 0, TPS2 = 1 };

    // The followed vehicle and the mounts found on it (among its active descendants, cached).
    struct CameraTarget {
        engine::Ref<VELK_CarController> playerVehicle;
        engine::Ref<VELK_HoodCamera> _hoodCamera;
        engine::Ref<VELK_WheelCamera> _wheelCamera;

        VELK_HoodCamera* HoodCamera();
        VELK_WheelCamera* WheelCamera();
    };

    CameraTarget cameraTarget;
    // The rendering camera's object is active exactly while this is set.
    bool isRendering = true;
    engine::Ref<engine::Camera> actualCamera;
    engine::Ref<engine::SceneObject> pivot;
    std::shared_ptr<VELK_Inputs> inputs;
    CameraMode cameraMode = CameraMode::TPS;
    CameraMode lastCameraMode = CameraMode::TPS;
    TPSMode tPSMode = TPSMode::TPS2;
    bool TPSLockX = true;
    bool TPSLockY = true;
    bool TPSLockZ = false;
    bool TPSFreeFall = true;
    bool TPSDynamic = false;
    bool useTopCameraMode = false;
    bool useHoodCameraMode = true;
    bool useOrbitInTPSCameraMode = true;
    bool useOrbitInHoodCameraMode = true;
    bool useOrbitOnlyHolding = true;
    bool orbitHolding = false;
    bool useWheelCameraMode = true;
    bool useFixedCameraMode = true;
    bool useCinematicCameraMode = true;
    bool useOrthoForTopCamera = false;
    bool useOcclusion = true;
    std::uint32_t occlusionLayerMask = engine::Physics::AllLayers;
    bool occluded = false;
    bool useAutoChangeCamera = false;
    float autoChangeCameraTimer = 0.0f;
    engine::Vector3 topCameraAngle{45.0f, 45.0f, 0.0f};
    float topCameraDistance = 100.0f;
    float maximumZDistanceOffset = 10.0f;
    float topCameraDistanceOffset = 0.0f;
    engine::Vector3 targetPosition{0.0f};
    int direction = 1;
    float TPSDistance = 6.5f;
    float TPSHeight = 1.5f;
    float TPSRotationDamping = 0.5f;
    float TPSTiltMaximum = 15.0f;
    float TPSTiltMultiplier = 1.0f;
    float TPSYaw = 0.0f;
    float TPSPitch = 7.5f;
    bool TPSAutoFocus = true;
    bool TPSAutoReverse = true;
    engine::Vector3 TPSOffset{0.0f, 0.0f, 0.2f};
    // One-shot: its y seeds orbitX and its x orbitY at the next reset, then it is zeroed.
    engine::Vector3 TPSStartRotation{0.0f};
    // The third-person rotation without pitch and tilt, carried from frame to frame.
    engine::Quaternion TPSLastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float TPSTiltAngle = 0.0f;
    // Field of view (orthographic size in an orthographic top view) the camera eases to.
    float targetFieldOfView = 60.0f;
    float TPSMinimumFOV = 40.0f;
    float TPSMaximumFOV = 60.0f;
    float hoodCameraFOV = 60.0f;
    float wheelCameraFOV = 60.0f;
    float minimumOrtSize = 10.0f;
    float maximumOrtSize = 20.0f;
    int cameraSwitchCount = 0;
    float xVelocity = 0.0f;
    float yVelocity = 0.0f;
    float zVelocity = 0.0f;
    engine::Vector3 accelerationVelocity{0.0f};
    engine::Vector3 acceleration{0.0f};
    engine::Vector3 lastVelocity{0.0f};
    engine::Vector3 acceleration_Smoothed{0.0f};
    engine::Vector3 collisionPos{0.0f};
    engine::Quaternion collisionRot{1.0f, 0.0f, 0.0f, 0.0f};
    float orbitX = 0.0f;
    float orbitY = 0.0f;
    float orbitX_Smoothed = 0.0f;
    float orbitY_Smoothed = 0.0f;
    // Whether orbitX holds a world yaw the view turns to. Yaw 0 is a heading like any other (a
    // run starts its car at it), so it cannot mean "no orbit".
    bool orbiting = false;
    float minOrbitY = -15.0f;
    float maxOrbitY = 70.0f;
    float orbitXSpeed = 100.0f;
    float orbitYSpeed = 100.0f;
    float orbitSmooth = 40.0f;
    bool orbitReset = true;
    float orbitResetTimer = 0.0f;
    float oldOrbitX = 0.0f;
    float oldOrbitY = 0.0f;
    bool lookBackNow = false;
    // A hidden object "TPSAccelerationPoint", made on first need by the dynamic follow.
    engine::Ref<engine::Transform> TPSAccelerationPoint;

    // Reading either creates that scene camera when the scene has none.
    VELK_FixedCamera* FixedCamera();
    VELK_CinematicCamera* CinematicCamera();

    // Follows the vehicle: new mount caches, the auto focus when it is on, a reset in the
    // current mode, and the rotation aligned with the vehicle.
    void SetTarget(VELK_CarController* vehicle);
    void RemoveTarget();
    // The next mode the target and the flags allow; it takes effect at the next after-frame step.
    void ChangeCamera();
    // That mode, unchecked.
    void ChangeCamera(CameraMode mode);
    // Sets up the current mode. A hood, wheel or cinematic mode whose mount is missing falls back
    // to third person.
    void ResetCamera();
    void ToggleCamera(bool state);
    void OnDrag(const engine::PointerEventData& pointerData);
    // Eases TPSDistance and TPSHeight to 2.9 and 0.65 times the largest bounds extent of the
    // target (or the sum of the given models' extents), then writes those values.
    engine::Routine AutoFocus();
    engine::Routine AutoFocus(engine::Transform& bounds);
    engine::Routine AutoFocus(engine::Transform& bounds1, engine::Transform& bounds2);
    engine::Routine AutoFocus(engine::Transform& bounds1, engine::Transform& bounds2,
                              engine::Transform& bounds3);
    bool IsCameraActive() const;

    void VELK_InputManager_OnChangedCamera();
    void VELK_InputManager_OnLookBackCamera(bool state);
    void VELK_InputManager_OnHoldOrbitCamera(bool state);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // Copies of this camera subscribe on their own when enabled.
    struct Listener {
        engine::Subscription token;
        Listener() = default;
        Listener(const Listener&) {}
        Listener& operator=(const Listener&) { return *this; }
    };

    engine::Routine Focus(float extent, float seconds, float rate);
    void Orbit();
    void TPS();
    void TPS2();
    void TOP();
    // Pulls the rig in front of what stands between it and the follow point.
    void OccludeRay(const engine::Vector3& followPoint);
    // The nearest solid hit on the segment that is not the target itself; false without one.
    bool BlockedBetween(const engine::Vector3& from, const engine::Vector3& to,
                        engine::RaycastHit& hit) const;
    void EaseCollisionOffset(float dt);
    void ParentTo(engine::Transform& mount);

    Listener changedCamera_;
    Listener lookBackCamera_;
    Listener holdOrbitCamera_;
};
