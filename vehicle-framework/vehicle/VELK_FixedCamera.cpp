#include "vehicle-framework/vehicle/VELK_FixedCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

VELK_CarController* VELK_FixedCamera::TrackedVehicle() const {
    if (!canTrackNow) return nullptr;
    VELK_SceneManager* manager = VELK_SceneManager::Existing();
    VELK_Camera* camera = manager ? manager->activePlayerCamera.Get() : nullptr;
    return camera ? camera->cameraTarget.playerVehicle.Get() : nullptr;
}

void VELK_FixedCamera::ChangePosition() {
    VELK_CarController* vehicle = TrackedVehicle();
    if (!vehicle) return;
    const engine::Transform& car = vehicle->transform();
    const float angle = engine::Random::Global().Range(-15.0f, 15.0f);
    const engine::Vector3 heading = engine::AngleAxis(angle, car.Up()) * car.Forward();

    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             car.Position(), heading, maxDistance, engine::Physics::AllLayers,
             engine::QueryTriggerInteraction::Collide)) {
        if (!hit.collider || hit.collider->isTrigger()) continue;
        if (hit.collider->transform().IsChildOf(car)) continue;
        transform().SetPosition(hit.point);
        transform().LookAt(car.Position());
        transform().Translate(engine::Vector3(0.0f, 0.0f, 3.0f), engine::Space::Self);
        return;
    }

    const float height = engine::Random::Global().Range(2.5f, 7.5f);
    transform().SetPosition(car.Position() + engine::Vector3(0.0f, height, 0.0f) +
                            heading * maxDistance * 0.9f);
}

void VELK_FixedCamera::OnAfterFrame() {
    VELK_CarController* vehicle = TrackedVehicle();
    if (!vehicle) return;
    VELK_Camera* camera = VELK_SceneManager::Existing()->activePlayerCamera.Get();
    const engine::Transform& car = vehicle->transform();

    distance = glm::length(transform().Position() - car.Position());
    const float nearFOV = distance > maxDistance / 10.0f ? maximumFOV : 70.0f;
    camera->targetFieldOfView =
        engine::Lerp(nearFOV, minimumFOV, engine::Clamp01(distance * 1.5f / maxDistance));

    const float speed = std::abs(vehicle->speed);
    targetPosition = car.Position() + car.Forward() * speed * 0.05f;
    transform().Translate(-car.Forward() * speed / 50.0f * engine::Time::DeltaTime(),
                          engine::Space::Self);
    transform().LookAt(targetPosition);

    if (distance > maxDistance) ChangePosition();
}
