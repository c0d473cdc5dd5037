#include "content/DemoSceneStarter.h"

#include <string>

#include "content/FrameworkUI.h"
#include "content/PlayerCamera.h"
#include "engine/animation/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/customization/VELK_CharacterController.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace content {

namespace {

void InstantiatePath(std::string_view path) {
    if (auto source = engine::Resources::Load<engine::Template>(path)) engine::Instantiate(*source);
}

}  // namespace

void DemoSceneStarter::OnStart() {
    VELK_SceneManager::Instance();
    if (camera) InstantiatePath(kPlayerCameraPath);
    if (dashboard) InstantiatePath(kDashboardPath);
    if (telemetry) InstantiatePath(kTelemetryPath);
    if (!vehicle) return;
    spawned = VELK::SpawnObrel(vehicle, spawnPosition, engine::Euler({0.0f, spawnHeading, 0.0f}),
                               true, controllable, controllable);
    if (!spawned || !driver) return;
    engine::SceneObject* seat = engine::SceneObject::Create("Driver");
    seat->transform().SetParent(&spawned->transform(), false);
    seat->transform().SetLocalPosition({-0.35f, 0.6f, 0.0f});
    seat->AddComponent<engine::Animator>();
    auto* character = spawned->object().AddComponent<VELK_CharacterController>();
    character->driverSteeringParameter = "Steer";
    character->driverShiftingGearParameter = "Shifting";
    character->driverDangerParameter = "Danger";
    character->driverReversingParameter = "Reversing";
}

}  // namespace content
