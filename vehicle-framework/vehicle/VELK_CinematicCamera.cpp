#include "vehicle-framework/vehicle/VELK_CinematicCamera.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_CinematicCamera::OnCreate() {
    if (pivot) return;
    engine::SceneObject* made = engine::SceneObject::Create("Pivot");
    made->transform().SetParent(&transform(), false);
    made->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f),
                                                  engine::IdentityRotation());
    pivot = made;
}

void VELK_CinematicCamera::OnFrame() {
    VELK_SceneManager* manager = VELK_SceneManager::Existing();
    VELK_Camera* camera = manager ? manager->activePlayerCamera.Get() : nullptr;
    VELK_CarController* vehicle = camera ? camera->cameraTarget.playerVehicle.Get() : nullptr;
    if (!vehicle) return;
    const engine::Transform& car = vehicle->transform();
    engine::Transform& own = transform();

    const engine::Vector3 angles = own.EulerAngles();
    const engine::Quaternion facing =
        engine::Euler(engine::Vector3(angles.x, car.EulerAngles().y + 180.0f, angles.z));
    own.SetRotation(engine::Slerp(own.Rotation(), facing, 3.0f * engine::Time::DeltaTime()));
    targetPosition = car.Position() - own.Forward() * 10.0f;
    own.SetPosition(targetPosition);
}

void VELK_CinematicCamera::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(pivot);
}
