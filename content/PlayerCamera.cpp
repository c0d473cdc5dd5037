#include "content/PlayerCamera.h"

#include <string>

#include "content/Catalogue.h"
#include "content/Maps.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPipelineData.h"
#include "game-scripts/Global.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"

namespace content {

namespace {

engine::SceneObject* BuildCamera() {
    engine::SceneObject* rig = engine::SceneObject::Create("VELK_Camera");
    engine::SceneObject* pivot = engine::SceneObject::Create("Pivot");
    pivot->transform().SetParent(&rig->transform(), false);
    engine::SceneObject* view = engine::SceneObject::Create("Camera");
    view->transform().SetParent(&pivot->transform(), false);
    view->SetTag("MainCamera");
    view->AddComponent<engine::Camera>()->fieldOfView = 40.0f;
    view->AddComponent<engine::CameraPipelineData>();
    view->AddComponent<engine::AudioListener>();
    rig->AddComponent<VELK_Camera>();
    return rig;
}

}  // namespace

std::shared_ptr<engine::Template> PlayerCameraTemplate() {
    return std::make_shared<engine::Template>(engine::Template{"VELK_Camera", &BuildCamera});
}

void RegisterPlayerCamera() {
    engine::Resources::Register(std::string(kPlayerCameraPath), PlayerCameraTemplate());
}

engine::SceneObject* CreateGlobal() {
    engine::SceneObject* object = engine::SceneObject::Create("Global");
    auto* global = object->AddComponent<Global>();
    global->VehicleCustomization =
        engine::Resources::Load<VehicleCustomization>(kVehicleCustomizationName);
    global->MapsContainer = engine::Resources::Load<MapsContainer>(kMapsContainerName);
    return object;
}

}  // namespace content
