#include "content/VehicleCustomizer.h"

#include <memory>
#include <vector>

#include "content/Pictures.h"
#include "content/SceneParts.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle-framework/customization/VELK_ChangableWheels.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_CustomizationManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Decal.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_DecalManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Neon.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_NeonManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Paint.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_PaintManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Siren.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SirenManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Spoiler.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SpoilerManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_UpgradeManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_WheelManager.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;

struct WheelSheet {
    const char* name;
    float radius;
    engine::Color rim;
};

// Close to the reference tyre (0.31 m), so a change of wheels keeps the car on its springs.
constexpr WheelSheet kWheels[] = {
    {"Street", 0.31f, engine::Color(0.8f, 0.8f, 0.82f, 1.0f)},
    {"Track", 0.32f, engine::Color(0.12f, 0.12f, 0.12f, 1.0f)},
    {"Rally", 0.33f, engine::Color(0.85f, 0.7f, 0.15f, 1.0f)},
};

std::shared_ptr<engine::Template> WheelTemplate(const WheelSheet& sheet) {
    auto tyre = Colour(std::string("Wheel_") + sheet.name + "_Tyre",
                       engine::Color(0.05f, 0.05f, 0.05f, 1.0f));
    auto rim = Colour(std::string("Wheel_") + sheet.name + "_Rim", sheet.rim);
    auto tyreMesh = engine::MeshBuilder::Cylinder(sheet.radius, 0.22f, 16);
    auto rimMesh = engine::MeshBuilder::Cylinder(sheet.radius * 0.65f, 0.23f, 16);
    return std::make_shared<engine::Template>(
        engine::Template{std::string("Wheel_") + sheet.name, [=, name = sheet.name] {
                             SceneObject* wheel = SceneObject::Create(std::string("Wheel_") + name);
                             Show(*wheel, tyreMesh, tyre);
                             Show(*Child(*wheel, "Rim"), rimMesh, rim);
                             return wheel;
                         }});
}

void AddPaint(SceneObject& customizer, SceneObject& vehicle) {
    auto* manager =
        Child(customizer, "PaintManager")->AddComponent<VELK_VehicleUpgrade_PaintManager>();
    engine::Transform* body = vehicle.transform().Find("Model");
    body = body ? body->Find("Body") : nullptr;
    auto* renderer = body ? body->object().GetComponent<engine::MeshRenderer>() : nullptr;
    manager->Reset();
    VELK_VehicleUpgrade_Paint* painter = manager->paints.front().Get();
    painter->paintMaterial = renderer ? renderer->sharedMaterial() : nullptr;
    // The colour the renderer and the game's own paint use.
    painter->id = std::string(engine::Material::kMainColor);
}

void AddSpoilers(SceneObject& customizer) {
    auto* manager =
        Child(customizer, "SpoilerManager")->AddComponent<VELK_VehicleUpgrade_SpoilerManager>();
    struct Shape {
        const char* name;
        Vector3 position;
        Vector3 size;
    };
    // A lip on the boot lid and a raised wing above it.
    const Shape shapes[] = {
        {"Spoiler_Lip", Vector3(0.0f, 0.95f, -2.2f), Vector3(1.5f, 0.06f, 0.25f)},
        {"Spoiler_Wing", Vector3(0.0f, 1.2f, -2.15f), Vector3(1.7f, 0.05f, 0.35f)}};
    for (const Shape& shape : shapes) {
        SceneObject* object = Child(manager->object(), shape.name, shape.position);
        auto* spoiler = object->AddComponent<VELK_VehicleUpgrade_Spoiler>();
        spoiler->bodyRenderer =
            Show(*object, engine::MeshBuilder::Box(shape.size),
                 Colour(std::string(shape.name) + "_Body", engine::Color(0.1f, 0.1f, 0.1f, 1.0f)));
        spoiler->index = 0;
        spoiler->id = std::string(engine::Material::kMainColor);
        object->SetActive(false);
        manager->spoilers.emplace_back(spoiler);
    }
}

void AddSiren(SceneObject& customizer) {
    auto* manager =
        Child(customizer, "SirenManager")->AddComponent<VELK_VehicleUpgrade_SirenManager>();
    SceneObject* bar = Child(manager->object(), "Siren_LightBar", Vector3(0.0f, 1.45f, -0.2f));
    Show(*bar, engine::MeshBuilder::Box(Vector3(1.2f, 0.1f, 0.25f)),
         Colour("Siren_LightBar", engine::Color(0.2f, 0.3f, 0.9f, 1.0f)));
    manager->sirens.emplace_back(bar->AddComponent<VELK_VehicleUpgrade_Siren>());
    bar->SetActive(false);
}

void AddUpgrades(SceneObject& customizer) {
    auto* manager =
        Child(customizer, "UpgradeManager")->AddComponent<VELK_VehicleUpgrade_UpgradeManager>();
    manager->Engine();
    manager->Brake();
    manager->Handling();
    manager->Speed();
}

engine::DecalProjector* Projector(SceneObject& object, Vector3 size) {
    auto* projector = object.AddComponent<engine::DecalProjector>();
    projector->size = size;
    VELK_VehicleUpgrade_Neon::AdoptHierarchyScale(projector);
    return projector;
}

void AddDecals(SceneObject& customizer) {
    auto* manager =
        Child(customizer, "DecalManager")->AddComponent<VELK_VehicleUpgrade_DecalManager>();
    struct Location {
        const char* name;
        Vector3 position;
        float yaw;
        engine::Ref<VELK_VehicleUpgrade_Decal> VELK_VehicleUpgrade_DecalManager::*field;
    };
    // Each projects onto the body from just outside it, looking in.
    const Location locations[] = {
        {"Decal_Front", Vector3(0.0f, 0.7f, 2.4f), 180.0f,
         &VELK_VehicleUpgrade_DecalManager::decalFront},
        {"Decal_Back", Vector3(0.0f, 0.7f, -2.4f), 0.0f,
         &VELK_VehicleUpgrade_DecalManager::decalBack},
        {"Decal_Left", Vector3(-1.0f, 0.6f, 0.0f), 90.0f,
         &VELK_VehicleUpgrade_DecalManager::decalLeft},
        {"Decal_Right", Vector3(1.0f, 0.6f, 0.0f), -90.0f,
         &VELK_VehicleUpgrade_DecalManager::decalRight},
    };
    for (const Location& location : locations) {
        SceneObject* object = Child(manager->object(), location.name, location.position);
        object->transform().SetLocalRotation(engine::Euler(Vector3(0.0f, location.yaw, 0.0f)));
        Projector(*object, Vector3(1.2f, 0.5f, 0.4f));
        auto* decal = object->AddComponent<VELK_VehicleUpgrade_Decal>();
        manager->*(location.field) = decal;
        object->SetActive(false);
    }
    manager->decals = {Colour("Decal_Stripes", engine::Color(0.95f, 0.95f, 0.95f, 1.0f)),
                       Colour("Decal_Flames", engine::Color(0.95f, 0.45f, 0.05f, 1.0f)),
                       Colour("Decal_Number", engine::Color(0.05f, 0.05f, 0.05f, 1.0f))};
    manager->decal_Null = Colour("Decal_Null", engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    DressDecals(*manager);
}

void AddNeon(SceneObject& customizer) {
    auto* manager =
        Child(customizer, "NeonManager")->AddComponent<VELK_VehicleUpgrade_NeonManager>();
    SceneObject* object = Child(manager->object(), "Neon", Vector3(0.0f, 0.05f, 0.0f));
    // Looking down onto the road under the car.
    object->transform().SetLocalRotation(engine::Euler(Vector3(90.0f, 0.0f, 0.0f)));
    Projector(*object, Vector3(2.2f, 5.0f, 0.6f));
    manager->_neon = object->AddComponent<VELK_VehicleUpgrade_Neon>();
    manager->neons = {Colour("Neon_Blue", engine::Color(0.1f, 0.3f, 1.0f, 1.0f)),
                      Colour("Neon_Green", engine::Color(0.1f, 1.0f, 0.3f, 1.0f)),
                      Colour("Neon_Pink", engine::Color(1.0f, 0.2f, 0.7f, 1.0f))};
    manager->neon_Null = Colour("Neon_Null", engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    DressNeons(*manager);
    object->SetActive(false);
}

}  // namespace

void RegisterChangableWheels() {
    auto asset = std::make_shared<VELK_ChangableWheels>();
    for (const WheelSheet& sheet : kWheels) asset->wheels.push_back({WheelTemplate(sheet)});
    engine::Resources::Register("VELK_ChangableWheels", asset);
}

VELK_Customizer* AddCustomizer(SceneObject& vehicle, const std::string& saveFileName) {
    SceneObject* object = Child(vehicle, "Customizer");
    auto* customizer = object->AddComponent<VELK_Customizer>();
    customizer->Reset();
    if (!saveFileName.empty()) customizer->saveFileName = saveFileName;
    customizer->initializeMethod = VELK_Customizer::InitializeMethod::DelayedOnePhysicsStep;
    AddPaint(*object, vehicle);
    Child(*object, "WheelManager")->AddComponent<VELK_VehicleUpgrade_WheelManager>();
    AddUpgrades(*object);
    AddSpoilers(*object);
    AddSiren(*object);
    Child(*object, "CustomizationManager")
        ->AddComponent<VELK_VehicleUpgrade_CustomizationManager>();
    AddDecals(*object);
    AddNeon(*object);
    return customizer;
}

}  // namespace content
