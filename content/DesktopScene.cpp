#include "content/DesktopScene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/ReferenceCar.h"
#include "content/SceneParts.h"
#include "content/UIBuild.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

SceneObject* Box(const std::string& name, Vector3 centre, Vector3 size,
                 const std::shared_ptr<engine::Material>& material, bool solid) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition(centre);
    Show(*o, engine::MeshBuilder::Box(size), material);
    if (solid) o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
}

// A label that fills its parent.
engine::Text* Label(SceneObject& parent, const std::string& text, int size) {
    engine::Text* label =
        MakeLabel(parent, "Text", text, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, size);
    auto* rect = label->object().GetComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    return label;
}

}  // namespace

DesktopScene BuildDesktopScene(int traffic) {
    DesktopScene scene;
    const auto asphalt =
        Colour("Asphalt", Color(DesktopScene::kRoadColor.x, DesktopScene::kRoadColor.y,
                                DesktopScene::kRoadColor.z, 1.0f));
    const auto grass = Colour("Grass", Color(0.12f, 0.3f, 0.08f, 1.0f));
    const auto paint = Colour("Lines", Color(0.9f, 0.9f, 0.85f, 1.0f));
    constexpr float kTile = 100.0f;
    constexpr float kRoadWidth = 12.0f;
    for (int i = -1; i < 10; ++i) {
        const float z = kTile * (static_cast<float>(i) + 0.5f);
        Box("Road", {0.0f, -0.5f, z}, {kRoadWidth, 1.0f, kTile}, asphalt, true);
        for (float side : {-1.0f, 1.0f})
            Box("Grass", {side * (kRoadWidth * 0.5f + 30.0f), -0.52f, z}, {60.0f, 1.0f, kTile},
                grass, false);
        for (float x : {-2.0f, 2.0f})
            for (int dash = 0; dash < 10; ++dash)
                Box("Line", {x, 0.002f, z - kTile * 0.5f + 10.0f * static_cast<float>(dash) + 2.5f},
                    {0.15f, 0.004f, 3.0f}, paint, false);
    }

    const auto car = engine::Resources::Load<engine::Template>(kReferenceCarPath);
    scene.car = engine::Instantiate(*car, Vector3(0.0f), engine::IdentityRotation());
    // Lit brake lamps, exhaust smoke and a pair of skid marks behind: the blended, emissive and
    // particle paths.
    const auto brake = Colour("Brake Lamp", Color(0.3f, 0.02f, 0.02f, 1.0f));
    brake->EnableKeyword("_EMISSION");
    brake->SetColor("_EmissionColor", Color(1.0f, 0.08f, 0.05f, 1.0f));
    for (float x : {-0.65f, 0.65f})
        Box("Brake Lamp", {x, 0.75f, -2.32f}, {0.35f, 0.12f, 0.05f}, brake, false)
            ->transform()
            .SetParent(&scene.car->transform(), true);
    SceneObject* exhaust = SceneObject::Create("Exhaust");
    exhaust->transform().SetParent(&scene.car->transform(), false);
    exhaust->transform().SetLocalPosition({0.5f, 0.25f, -2.35f});
    exhaust->transform().SetLocalRotation(engine::Euler(Vector3(-20.0f, 180.0f, 0.0f)));
    auto* smoke = exhaust->AddComponent<engine::ParticleSystem>();
    exhaust->AddComponent<engine::ParticleSystemRenderer>();
    smoke->main.startLifetime = 1.5f;
    smoke->main.startSpeed = 1.5f;
    smoke->main.startSize = 0.45f;
    smoke->main.startColor = Color(0.6f, 0.6f, 0.62f, 0.5f);
    smoke->emission.rateOverTime = 30.0f;
    smoke->Play();

    auto marks = std::make_shared<engine::Mesh>("Skidmarks");
    std::vector<Vector3> v;
    std::vector<int> triangles;
    for (float x : {-0.78f, 0.78f}) {
        const int first = static_cast<int>(v.size());
        v.insert(v.end(), {{x - 0.1f, 0.01f, -9.0f},
                           {x - 0.1f, 0.01f, -1.0f},
                           {x + 0.1f, 0.01f, -1.0f},
                           {x + 0.1f, 0.01f, -9.0f}});
        triangles.insert(triangles.end(),
                         {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    marks->SetVertices(std::move(v));
    marks->SetColors(std::vector<Color>(8, Color(1.0f, 1.0f, 1.0f, 0.7f)));
    marks->SetTriangles(std::move(triangles));
    marks->MarkDynamic();
    SceneObject* skid = SceneObject::Create("Skidmarks");
    skid->AddComponent<engine::MeshFilter>()->SetMesh(marks);
    skid->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        Colour("Skidmarks", Color(0.05f, 0.05f, 0.05f, 1.0f)));

    for (int i = 0; i < traffic; ++i) {
        const float lane = static_cast<float>(i % 3 - 1) * 4.0f;
        engine::Instantiate(*car, Vector3(lane, 0.0f, 20.0f + 15.0f * static_cast<float>(i)),
                            engine::IdentityRotation());
    }

    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().SetRotation(engine::Euler(Vector3(50.0f, -30.0f, 0.0f)));
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = 1.1f;
    light->color = Color(1.0f, 0.96f, 0.9f, 1.0f);
    light->shadows = engine::LightShadows::Soft;

    SceneObject* lamp = SceneObject::Create("Lamp");
    lamp->transform().SetPosition({-7.0f, 6.0f, 25.0f});
    auto* point = lamp->AddComponent<engine::Light>();
    point->type = engine::LightType::Point;
    point->range = 15.0f;
    point->intensity = 1.5f;
    point->color = Color(1.0f, 0.8f, 0.5f, 1.0f);

    SceneObject* eye = SceneObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 2.4f, -6.5f});
    eye->transform().LookAt(Vector3(0.0f, 0.6f, 6.0f));
    scene.camera = eye->AddComponent<engine::Camera>();

    SceneObject* ui = SceneObject::Create("Canvas");
    scene.canvas = ui->AddComponent<engine::Canvas>();
    scene.canvas->size = {1280.0f, 720.0f};
    ui->AddComponent<engine::RectTransform>();

    SceneObject* panel =
        MakeRect(*ui, "Distance Panel", {0.0f, 1.0f}, {170.0f, -50.0f}, {300.0f, 60.0f});
    panel->AddComponent<engine::Image>()->color = Color(0.05f, 0.06f, 0.08f, 0.85f);
    scene.label = Label(*panel, "Distance 12.5 km", 26);

    SceneObject* play =
        MakeRect(*ui, "Play Button", {1.0f, 0.0f}, {-150.0f, 60.0f}, {220.0f, 64.0f});
    play->AddComponent<engine::Image>()->color = Color(0.85f, 0.45f, 0.1f, 1.0f);
    scene.button = play->AddComponent<engine::Button>();
    Label(*play, "PLAY", 28)->color = Color::White();

    SceneObject* volume = MakeRect(*ui, "Volume", {0.0f, 1.0f}, {170.0f, -110.0f}, {300.0f, 24.0f});
    volume->AddComponent<engine::Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    scene.slider = volume->AddComponent<engine::Slider>();
    scene.slider->SetValue(0.6f);
    return scene;
}

}  // namespace content
