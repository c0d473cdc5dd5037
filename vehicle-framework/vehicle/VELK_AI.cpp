#include "vehicle-framework/vehicle/VELK_AI.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_Inputs.h"
#include "vehicle-framework/core/VELK_SafeDivide.h"
#include "vehicle-framework/vehicle/VELK_AIBrakeZone.h"
#include "vehicle-framework/vehicle/VELK_AIWaypointsContainer.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

using engine::Clamp;
using engine::Clamp01;

void VELK_AI::RegisterPart(VELK_CarController& carController) {
    if (VELK_OtherAddons* holder = VELK_OtherAddons::HolderFor(*this, carController))
        holder->_ai = this;
}

void VELK_AI::ResetPart() {
    Reload();
}

void VELK_AI::Reload() {
    static_cast<VELK_AIRunState&>(*this) = {};
}

void VELK_AI::EnteredBrakeZone(VELK_AIBrakeZone* zone) {
    brakeZone = zone;
}

void VELK_AI::ExitedBrakeZone() {
    brakeZone.Reset();
}

void VELK_AI::OnEnable() {
    VELK_Component::OnEnable();
    VELK_CarController* car = CarController();
    if (!car) return;
    VELK_Events::Event_OnVELKAISpawned(car);
    if (VELK_Input* input = car->Inputs()) input->overridePlayerInputs = true;
    car->externalControl = true;
}

void VELK_AI::OnDisable() {
    VELK_Component::OnDisable();
    VELK_CarController* car = CarController();
    if (!car) return;
    VELK_Events::Event_OnVELKAIDestroyed(car);
    if (VELK_Input* input = car->Inputs()) input->overridePlayerInputs = false;
    car->externalControl = false;
}

void VELK_AI::OnStart() {
    if (!waypointsContainer) {
        std::vector<VELK_AIWaypointsContainer*> found =
            engine::FindObjectsOfType<VELK_AIWaypointsContainer>(true);
        if (!found.empty()) waypointsContainer = found.front();
    }

    engine::SceneObject* navigatorObject = engine::SceneObject::Create("Navigator");
    navigatorObject->transform().SetParent(&transform(), false);
    navigatorObject->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f),
                                                             engine::Quaternion(1, 0, 0, 0));
    auto* agent = navigatorObject->AddComponent<engine::NavMeshAgent>();
    agent->radius = 1.0f;
    agent->speed = 2.0f;
    agent->angularSpeed = 250.0f;
    agent->acceleration = 20.0f;
    agent->height = 1.0f;
    agent->avoidancePriority = 0;
    navigator = agent;

    auto* sphere = object().AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(10.0f);
    detector = sphere;
    const int layer = engine::Physics::NameToLayer("Ignore Raycast");
    if (layer >= 0) object().SetLayer(layer);
}

float VELK_AI::FrontWheelZ(VELK_CarController& car) const {
    VELK_Axle* front = car.FrontAxle();
    VELK_WheelCollider* wheel = front ? front->leftWheelCollider.Get() : nullptr;
    return wheel ? wheel->transform().LocalPosition().z : 0.0f;
}

void VELK_AI::FeedObrel() {
    VELK_CarController* car = CarController();
    VELK_Input* input = car ? car->Inputs() : nullptr;
    if (!input) return;
    input->OverrideInputs(std::make_shared<VELK_Inputs>(
        throttleInput, brakeInput, steerInput, handbrakeInput, 0.0f, 0.0f, engine::Vector2(0.0f)));
}

void VELK_AI::OnFrame() {
    VELK_CarController* car = CarController();
    if (!car) return;
    if (!car->canControl) {
        steerInput = throttleInput = brakeInput = handbrakeInput = 0.0f;
        return;
    }
    if (engine::NavMeshAgent* agent = navigator.Get())
        agent->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, FrontWheelZ(*car)));
    FeedObrel();
    StuckCheck(*car);
    UpdateTargets();
}

float VELK_AI::PathLength() const {
    const engine::NavMeshAgent* agent = navigator.Get();
    if (!agent || agent->pathStatus() == engine::NavMeshPathStatus::PathInvalid) return 0.0f;
    const std::vector<engine::Vector3>& corners = agent->path().corners;
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

void VELK_AI::StuckCheck(const VELK_CarController& car) {
    if (navigationMode == NavigationMode::FollowTarget &&
        PathLength() < static_cast<float>(stopFollowDistance)) {
        reversingNow = false;
        resetTime = 0.0f;
        return;
    }
    const float speed = std::fabs(car.speed);
    if (speed <= 5.0f) resetTime += engine::Time::DeltaTime();
    if (resetTime >= 2.0f) reversingNow = true;
    if (resetTime >= 4.0f || speed >= 25.0f) {
        reversingNow = false;
        resetTime = 0.0f;
    }
}

void VELK_AI::UpdateTargets() {
    const engine::Vector3 here = transform().Position();
    const float reach = static_cast<float>(startChaseDistance);
    // One forward pass: the entry after a removed one is looked at next frame.
    for (std::size_t i = 0; i < targetsInZone.size(); ++i) {
        engine::Transform* target = targetsInZone[i].Get();
        if (!target || !target->object().ActiveInHierarchy() ||
            glm::length(target->Position() - here) > reach)
            targetsInZone.erase(targetsInZone.begin() + static_cast<std::ptrdiff_t>(i));
    }
    targetChase.Reset();
    float nearest = std::numeric_limits<float>::infinity();
    for (const engine::Ref<engine::Transform>& entry : targetsInZone) {
        engine::Transform* target = entry.Get();
        if (!target) continue;
        const engine::Vector3 d = target->Position() - here;
        if (glm::dot(d, d) < nearest) {
            nearest = glm::dot(d, d);
            targetChase = target;
        }
    }
}

void VELK_AI::OnTriggerStay(engine::Collider& other) {
    if (!enabled() || other.isTrigger()) return;
    engine::Transform& root = other.transform().Root();
    if (!root.object().CompareTag(targetTag)) return;
    for (const engine::Ref<engine::Transform>& entry : targetsInZone) {
        if (entry.Get() == &root) return;
    }
    targetsInZone.emplace_back(&root);
}

void VELK_AI::SetDetectorRadius(float radius) {
    engine::SphereCollider* sphere = detector.Get();
    if (sphere && sphere->radius() != radius) sphere->SetRadius(radius);
}

void VELK_AI::StopInputs() {
    steerInput = 0.0f;
    throttleInput = 0.0f;
    brakeInput = 0.0f;
    handbrakeInput = 1.0f;
}

bool VELK_AI::Navigate(VELK_CarController& car, float n) {
    engine::NavMeshAgent* agent = navigator.Get();
    const float speed = car.speed;
    const float absSpeed = std::fabs(speed);
    const float limit = Clamp01(10.0f - 10.0f * Clamp01(VELK_SafeDivide(speed, maximumSpeed)));
    const float absLimit =
        Clamp01(10.0f - 10.0f * Clamp01(VELK_SafeDivide(absSpeed, maximumSpeed)));

    switch (navigationMode) {
        case NavigationMode::FollowWaypoints: {
            SetDetectorRadius(0.0f);
            VELK_AIWaypointsContainer* container = waypointsContainer.Get();
            if (!container) {
                engine::LogError(*this, "Waypoints Container Couldn't Found!");
                return false;
            }
            if (container->waypoints.empty()) {
                engine::LogError(*this, "Waypoints Container Doesn't Have Any Waypoints!");
                return false;
            }
            if (stopAfterLap && lap >= stopLap) return false;
            const int count = static_cast<int>(container->waypoints.size());
            if (currentWaypointIndex < 0 || currentWaypointIndex >= count) currentWaypointIndex = 0;
            VELK_Waypoint* waypoint = container->waypoints[currentWaypointIndex].Get();
            if (!waypoint) return false;
            const engine::Vector3 target = waypoint->transform().Position();
            const float d = glm::length(target - transform().Position());
            if (agent) agent->SetDestination(target);
            if (d != 0.0f && d < static_cast<float>(nextWaypointPassDistance)) {
                ++currentWaypointIndex;
                ++totalWaypointsPassed;
                if (currentWaypointIndex >= count) {
                    currentWaypointIndex = 0;
                    ++lap;
                }
            }
            if (!reversingNow) {
                const bool near =
                    d < absSpeed / 30.0f * static_cast<float>(nextWaypointPassDistance);
                throttle_ = near ? Clamp01(waypoint->targetSpeed - absSpeed) : 1.0f;
                if (limitSpeed) throttle_ *= limit;
                brake_ = near ? Clamp01(absSpeed - waypoint->targetSpeed) : 0.0f;
                handbrake_ = 0.0f;
                if (speed > 10.0f) {
                    throttle_ -= std::fabs(n) / 3.0f;
                    brake_ += std::fabs(n) / 3.0f;
                }
            }
            return true;
        }
        case NavigationMode::ChaseTarget: {
            SetDetectorRadius(static_cast<float>(startChaseDistance));
            engine::Transform* target = targetChase.Get();
            if (!target) return false;
            if (agent && agent->isOnNavMesh()) agent->SetDestination(target->Position());
            if (!reversingNow) {
                throttle_ = limitSpeed ? absLimit : 1.0f;
                brake_ = 0.0f;
                handbrake_ = 0.0f;
                if (speed > 30.0f) {
                    throttle_ -= std::fabs(n) / 3.0f;
                    brake_ += std::fabs(n) / 3.0f;
                }
            }
            return true;
        }
        case NavigationMode::FollowTarget: {
            SetDetectorRadius(static_cast<float>(startFollowDistance));
            engine::Transform* target = targetChase.Get();
            if (!target) return false;
            if (agent && agent->isOnNavMesh()) agent->SetDestination(target->Position());
            const float length = PathLength();
            if (!reversingNow) {
                const float stop = static_cast<float>(stopFollowDistance);
                const bool close = length < (1.0f + 4.0f * Clamp01(absSpeed / 50.0f)) * stop;
                const float f = Clamp01(VELK_SafeDivide(length, stop));
                throttle_ = close ? -5.0f + 6.0f * f : 1.0f;
                if (limitSpeed) throttle_ *= absLimit;
                brake_ = close ? 5.0f - 5.0f * f : 0.0f;
                handbrake_ = 0.0f;
                if (absSpeed > 30.0f) {
                    throttle_ -= std::fabs(n) / 3.0f;
                    brake_ += std::fabs(n) / 3.0f;
                }
                if (throttle_ < 0.05f) throttle_ = 0.0f;
                if (brake_ < 0.05f) brake_ = 0.0f;
            }
            return true;
        }
        case NavigationMode::Off:
            return true;
    }
    return true;
}

void VELK_AI::OnPhysicsStep() {
    VELK_CarController* car = CarController();
    if (!car) return;

    float n = 0.0f;
    if (const engine::NavMeshAgent* agent = navigator.Get()) {
        const engine::Vector3 wanted =
            transform().InverseTransformDirection(agent->desiredVelocity());
        n = Clamp(1.25f * wanted.x, -1.0f, 1.0f);
    }
    if (!Navigate(*car, n)) {
        StopInputs();
        return;
    }

    // Smoothed unsigned and signed only on the way out, so reversing never flips the memory.
    const float wanted = rayInput + (ignoreWaypointNow ? 0.0f : n);
    smoothedSteerInput = smoothedSteer ? engine::MoveTowards(smoothedSteerInput, wanted,
                                                             3.0f * engine::Time::DeltaTime())
                                       : wanted;
    steerInput = Clamp(smoothedSteerInput, -1.0f, 1.0f) * static_cast<float>(car->direction);

    throttleInput = Clamp01(throttle_ - 3.0f * brake_);
    brakeInput = Clamp01(brake_);
    handbrakeInput = Clamp01(handbrake_);

    if (reversingNow) {
        // A full brake at a standstill drives backwards (the input part's automatic reverse).
        throttleInput = 0.0f;
        brakeInput = 1.0f;
        handbrakeInput = 0.0f;
    } else if (car->speed < 5.0f && brakeInput >= 0.5f) {
        brakeInput = 0.0f;
        handbrakeInput = 1.0f;
    }
    if (VELK_AIBrakeZone* zone = brakeZone.Get(); zone && car->speed > zone->targetSpeed) {
        throttleInput = 0.0f;
        brakeInput = 1.0f;
    } else if (brakeInput < 0.15f) {
        brakeInput = 0.0f;
    }

    if (useRaycasts) ObstacleRays(*car);
}

void VELK_AI::ObstacleRays(VELK_CarController& car) {
    const int outer = static_cast<int>(std::floor(raycastAngle));
    const int inner = static_cast<int>(std::floor(raycastAngle / 3.0f));
    const std::array<int, 5> angles{0, inner, outer, -outer, -inner};
    const engine::Transform& self = transform();
    const engine::Vector3 origin = self.Position() + self.Forward() * FrontWheelZ(car);
    // The vehicle's own colliders sit under its root, not under this part's object.
    const engine::Transform& ownRoot = car.transform().Root();
    engine::Transform* target = targetChase.Get();

    rayInput = 0.0f;
    bool hit = false;
    for (int angle : angles) {
        const engine::Vector3 direction =
            engine::AngleAxis(static_cast<float>(angle), self.Up()) * self.Forward();
        engine::RaycastHit result;
        if (!engine::Physics::Raycast(origin, direction, result, raycastLength, obstacleLayers))
            continue;
        if (!result.collider || result.collider->isTrigger()) continue;
        engine::Transform& hitTransform = result.collider->transform();
        if (&hitTransform.Root() == &ownRoot) continue;

        bool isObstacle = false;
        switch (navigationMode) {
            case NavigationMode::FollowWaypoints:
            case NavigationMode::FollowTarget:
                isObstacle = true;
                break;
            case NavigationMode::ChaseTarget:
                isObstacle = target && !hitTransform.IsChildOf(*target);
                break;
            case NavigationMode::Off:
                break;
        }
        if (isObstacle) {
            if (angle != 0) {
                const float t = Clamp01(result.distance / raycastLength);
                rayInput -= (1.0f - t) * (angle > 0 ? 1.0f : -1.0f);
            }
            obstacle = &hitTransform.object();
            hit = true;
        } else if (hit) {
            obstacle = &hitTransform.object();
        } else {
            obstacle.Reset();
        }
    }
    raycasting = hit;
    rayInput = Clamp(rayInput, -1.0f, 1.0f);
    ignoreWaypointNow = hit && std::fabs(rayInput) > 0.5f;
}

void VELK_AI::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(waypointsContainer);
    map.Remap(obstacle);
    map.Remap(brakeZone);
    map.Remap(navigator);
    map.Remap(detector);
    map.Remap(targetChase);
    for (engine::Ref<engine::Transform>& target : targetsInZone) map.Remap(target);
}
