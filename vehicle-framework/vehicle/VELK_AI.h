#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_AIBrakeZone;
class VELK_AIWaypointsContainer;

namespace engine {
class NavMeshAgent;
class SphereCollider;
}  // namespace engine

// What the AI driver's Reload puts back, declared once with the values it rests at.
struct VELK_AIRunState {
    engine::Ref<engine::SceneObject> obstacle;
    float rayInput = 0.0f;
    bool raycasting = false;
    float resetTime = 0.0f;
    bool reversingNow = false;
    float steerInput = 0.0f;
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float handbrakeInput = 0.0f;
    // The steering before it is signed by the gear's direction.
    float smoothedSteerInput = 0.0f;
};

// Drives the vehicle by itself through the input part's override: a navigation agent running
// ahead gives the steering, the speed, the distance to the goal and the turn give throttle and
// brake, five rays steer round obstacles, a stuck vehicle reverses out, and brake zones cap the
// speed. It follows a circuit of waypoints (counting laps), chases the nearest tagged target or
// follows one and stops near it. An add-on: it sits on the vehicle's add-on holder.
class VELK_AI : public VELK_Component, public VELK_AIRunState {
public:
    enum class NavigationMode { FollowWaypoints, ChaseTarget, FollowTarget, Off };

    engine::Ref<VELK_AIWaypointsContainer> waypointsContainer;
    int currentWaypointIndex = 0;
    std::string targetTag = "Player";
    NavigationMode navigationMode = NavigationMode::FollowWaypoints;
    // Metres.
    float raycastLength = 10.0f;
    // Degrees, of the outer rays.
    float raycastAngle = 30.0f;
    std::uint32_t obstacleLayers = engine::Physics::AllLayers;
    bool useRaycasts = true;
    bool limitSpeed = false;
    // km/h.
    float maximumSpeed = 100.0f;
    bool smoothedSteer = true;
    int lap = 0;
    int stopLap = 10;
    bool stopAfterLap = false;
    int totalWaypointsPassed = 0;
    // Metres at which a waypoint counts as passed.
    int nextWaypointPassDistance = 20;
    // The rays override the navigation's steering.
    bool ignoreWaypointNow = false;
    int startChaseDistance = 300;
    int startFollowDistance = 300;
    int stopFollowDistance = 30;
    engine::Ref<VELK_AIBrakeZone> brakeZone;
    engine::Ref<engine::NavMeshAgent> navigator;
    engine::Ref<engine::SphereCollider> detector;
    std::vector<engine::Ref<engine::Transform>> targetsInZone;
    engine::Ref<engine::Transform> targetChase;

    void EnteredBrakeZone(VELK_AIBrakeZone* zone);
    void ExitedBrakeZone();
    void Reload();
    // Hands this frame's outputs to the input part as its override.
    void FeedObrel();
    // Length of the navigator's current path; 0 without one.
    float PathLength() const;

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerStay(engine::Collider& other) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void StuckCheck(const VELK_CarController& car);
    void UpdateTargets();
    // Sets throttle, brake and handbrake for the mode; false when the vehicle must stop.
    bool Navigate(VELK_CarController& car, float n);
    void StopInputs();
    void ObstacleRays(VELK_CarController& car);
    // Local z of the front axle's left wheel: where the navigator and the rays start.
    float FrontWheelZ(VELK_CarController& car) const;
    void SetDetectorRadius(float radius);

    // The mode's pedal values before the outputs are made from them; kept between steps, since
    // the Off mode leaves them as they are.
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    float handbrake_ = 0.0f;
};
