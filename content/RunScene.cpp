#include "content/RunScene.h"

#include <iterator>
#include <memory>
#include <string>

#include "content/Layers.h"
#include "content/PlayerCamera.h"
#include "content/Roadside.h"
#include "content/SceneParts.h"
#include "content/Scenes.h"
#include "content/UIBuild.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game-scripts/SaveManager.h"
#include "game-scripts/UIPage.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/PausePanel.h"
#include "game-scripts/run/RoadPooler.h"
#include "game-scripts/run/TrafficPooler.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kRoadWidth = 16.0f;
constexpr float kBarrierHeight = 1.0f;
constexpr float kBarrierWidth = 0.5f;

// A child on its parent's layer.
SceneObject* LayerChild(SceneObject& parent, const std::string& name, Vector3 localPosition) {
    SceneObject* child = Child(parent, name, localPosition);
    child->SetLayer(parent.Layer());
    return child;
}

// Without a look the box only stops cars: the roadside draws what stands there.
void SolidBox(SceneObject& object, Vector3 size, const std::shared_ptr<engine::Material>& look) {
    object.AddComponent<engine::BoxCollider>()->SetSize(size);
    if (!look) return;
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshBuilder::Box(size));
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(look);
}

// One segment: its origin at the segment's start, the surface's top at y = 0, a barrier on each
// side (drawn as the roadside's guard rail). A single box per piece, about 100 m long, so wheel
// rays stay exact and seams flush.
SceneObject* RoadSegment(int number, const std::shared_ptr<engine::Material>& asphalt,
                         const RoadLook& look) {
    SceneObject* segment = SceneObject::Create("Road_" + std::to_string(number));
    segment->SetLayer(kRoadLayer);
    segment->transform().SetPosition(Vector3(0.0f, 0.0f, number * kRoadLength));
    SolidBox(*LayerChild(*segment, "Surface", Vector3(0.0f, -0.5f, kRoadLength * 0.5f)),
             Vector3(kRoadWidth, 1.0f, kRoadLength), asphalt);
    const float side = kRoadWidth * 0.5f + kBarrierWidth * 0.5f;
    for (float x : {-side, side}) {
        SolidBox(*LayerChild(*segment, x < 0.0f ? "Barrier_L" : "Barrier_R",
                             Vector3(x, kBarrierHeight * 0.5f, kRoadLength * 0.5f)),
                 Vector3(kBarrierWidth, kBarrierHeight, kRoadLength), nullptr);
    }
    DressRoadSegment(*segment, number, look);
    return segment;
}

// A barrier across the road's start, as tall as the side barriers and reaching over them, its face
// on the start line. The pool keeps it at the rear end of the road.
SceneObject* StartBarrier(const std::shared_ptr<engine::Material>& barrier) {
    SceneObject* start = SceneObject::Create("Road_Start");
    start->SetLayer(kRoadLayer);
    const float width = kRoadWidth + 2.0f * kBarrierWidth;
    SolidBox(*LayerChild(*start, "Barrier_Start",
                         Vector3(0.0f, kBarrierHeight * 0.5f, -kBarrierWidth * 0.5f)),
             Vector3(width, kBarrierHeight, kBarrierWidth), barrier);
    return start;
}

void BuildRoad(const RunSceneSheet& sheet) {
    auto asphalt = std::make_shared<engine::Material>("Road_Asphalt");
    asphalt->SetColor(AsphaltColour(sheet.dayOrNight));
    auto barrier = std::make_shared<engine::Material>("Road_Barrier");
    barrier->SetColor(engine::Color(0.62f, 0.64f, 0.66f, 1.0f));
    RoadLook look;
    look.mode = sheet.mode;
    look.light = sheet.dayOrNight;
    // The markings follow the lanes the traffic pool's markers stand on.
    look.laneX.assign(std::begin(kLaneX), std::end(kLaneX));
    look.roadWidth = kRoadWidth;
    look.segmentLength = kRoadLength;
    auto* pooler = SceneObject::Create("RoadPooler")->AddComponent<RoadPooler>();
    pooler->roadLength = kRoadLength;
    pooler->keepBehind = kRoadKeptBehind;
    pooler->startBarrier = &StartBarrier(barrier)->transform();
    for (int i = 0; i < kRoadSegments; ++i)
        pooler->roads.emplace_back(&RoadSegment(i, asphalt, look)->transform());
}

void BuildTraffic(const RunSceneSheet& sheet) {
    SceneObject* object = SceneObject::Create("TrafficPooler");
    auto* pool = object->AddComponent<TrafficPooler>();
    int lane = 0;
    for (float x : kLaneX) {
        SceneObject* marker =
            LayerChild(*object, "Lane_" + std::to_string(lane++), Vector3(x, 0, 0));
        pool->lines.emplace_back(&marker->transform());
    }
    for (const auto& [path, count] : sheet.traffic)
        pool->trafficCars.push_back({engine::Resources::Load<engine::Template>(path), count});
}

void BuildSun(GameManager::DayOrNight light) {
    auto* sun = SceneObject::Create("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->object().transform().SetRotation(engine::Euler(Vector3(50.0f, 30.0f, 0.0f)));
    switch (light) {
        case GameManager::DayOrNight::Day:
            sun->intensity = 1.0f;
            break;
        case GameManager::DayOrNight::Night:
            sun->intensity = 0.08f;
            sun->color = engine::Color(0.55f, 0.6f, 0.9f, 1.0f);
            break;
        case GameManager::DayOrNight::Rainy:
            sun->intensity = 0.45f;
            sun->color = engine::Color(0.7f, 0.75f, 0.8f, 1.0f);
            break;
    }
}

void BuildHud(GameManager& run) {
    SceneObject* canvas = MakeCanvas("HUD");
    const Vector2 topLeft(0.0f, 1.0f);
    const Vector2 topRight(1.0f, 1.0f);
    run.scoreText = MakeLabel(*canvas, "ScoreText", "SCORE: 0", topLeft, Vector2(240, -50));
    run.distanceText = MakeLabel(*canvas, "DistanceText", "0.00", topLeft, Vector2(240, -110));
    run.healthText =
        MakeLabel(*canvas, "HealthText", "100%", topRight, Vector2(-140, -50), Vector2(200, 60));
    SceneObject* bar =
        MakeRect(*canvas, "HealthSlider", topRight, Vector2(-420, -50), Vector2(360, 30));
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->interactable = false;
    run.healthSlider = slider;

    // The pause panel sits on top of the HUD and shows through its page's Show.
    SceneObject* pause = MakePanel(*canvas, "PausePanel");
    auto* pausePage = pause->AddComponent<UIPage>();
    auto* pausePanel = pause->AddComponent<PausePanel>();
    MakeLabel(*pause, "Title", "PAUSED", Vector2(0.5f), Vector2(0, 220), Vector2(600, 100), 72);
    MakeButton(*pause, "ResumeButton", "RESUME", Vector2(0.5f), Vector2(0, 60))
        ->onClick.Add(pausePanel, "OnResume");
    MakeButton(*pause, "RestartButton", "RESTART", Vector2(0.5f), Vector2(0, -50))
        ->onClick.Add(pausePanel, "OnRestart");
    MakeButton(*pause, "MenuButton", "MENU", Vector2(0.5f), Vector2(0, -160))
        ->onClick.Add(pausePanel, "OnBackToMenu");
    MakeButton(*canvas, "PauseButton", "II", topRight, Vector2(-70, -140), Vector2(90, 90))
        ->onClick.Add(pausePage, "Show");
    pause->SetActive(false);

    SceneObject* over = MakePanel(*canvas, "GameOverPanel");
    MakeLabel(*over, "Title", "GAME OVER", Vector2(0.5f), Vector2(0, 300), Vector2(800, 110), 80);
    run.finalDistance =
        MakeLabel(*over, "FinalDistance", "", Vector2(0.5f), Vector2(0, 170), Vector2(800, 60));
    run.finalScore =
        MakeLabel(*over, "FinalScore", "", Vector2(0.5f), Vector2(0, 100), Vector2(800, 60));
    run.finalMoneyText =
        MakeLabel(*over, "FinalMoney", "", Vector2(0.5f), Vector2(0, 30), Vector2(800, 60));
    run.resetButton = MakeButton(*over, "RestartButton", "RESTART", Vector2(0.5f), Vector2(0, -90));
    run.backToMenuButton = MakeButton(*over, "MenuButton", "MENU", Vector2(0.5f), Vector2(0, -200));
    over->SetActive(false);
    run.gameOverPanel = over;
}

}  // namespace

void BuildRunScene(const RunSceneSheet& sheet) {
    // Vehicles announce themselves when they are enabled: the scene manager must hear the first.
    SceneObject::Create("VELK_SceneManager")->AddComponent<VELK_SceneManager>();
    CreateGlobal();
    SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    BuildSun(sheet.dayOrNight);
    SceneObject* rig =
        engine::Instantiate(*engine::Resources::Load<engine::Template>(kPlayerCameraPath));

    BuildRoad(sheet);
    BuildTraffic(sheet);
    if (sheet.dayOrNight == GameManager::DayOrNight::Rainy) BuildRain();

    SceneObject* spawn = SceneObject::Create("SpawnPoint");
    spawn->transform().SetPosition(Vector3(kSpawnX, 0.0f, kSpawnZ));

    auto* run = SceneObject::Create("GameManager")->AddComponent<GameManager>();
    run->mode = sheet.mode;
    run->dayOrNight = sheet.dayOrNight;
    run->trafficCarsLayer = LayerMask(kTrafficLayer);
    run->cam = rig ? rig->GetComponent<VELK_Camera>() : nullptr;
    run->spawnPoint = &spawn->transform();
    BuildHud(*run);
}

}  // namespace content
