#include "content/AiDemo.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <fmt/format.h>

#include "content/PlayerCamera.h"
#include "content/ReferenceCar.h"
#include "content/SceneParts.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/navigation/NavMeshWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle-framework/addons/VELK_Recorder.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_AI.h"
#include "vehicle-framework/vehicle/VELK_AIBrakeZone.h"
#include "vehicle-framework/vehicle/VELK_AIBrakeZonesContainer.h"
#include "vehicle-framework/vehicle/VELK_AIWaypointsContainer.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_Waypoint.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kTurnPieces = 12;
// Straights are cut into pieces no longer than this, so wheel casts on them stay exact.
constexpr float kMaxPiece = 100.0f;
// km/h: flat out on the straights, slower through the half circles.
constexpr float kStraightSpeed = 100.0f;
constexpr float kTurnSpeed = 60.0f;
constexpr float kBrakeZoneSpeed = 60.0f;
// Of the AI driver above the car's origin, which rests on the road.
constexpr float kDriverHeight = 0.6f;

void Box(SceneObject& object, Vector3 position, float yaw, Vector3 size,
         const std::shared_ptr<engine::Material>& material) {
    object.transform().SetPositionAndRotation(position, engine::Euler(Vector3(0.0f, yaw, 0.0f)));
    object.AddComponent<engine::BoxCollider>()->SetSize(size);
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshBuilder::Box(size));
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
}

// A place on the centre line: the start straight, the far turn, the back straight, the near turn.
void CentreLine(float s, Vector3& position, float& heading) {
    const float R = kCircuitRadius, L = kCircuitStraight, turn = kPi * R;
    s = std::fmod(s, CircuitLength());
    if (s < 0.0f) s += CircuitLength();
    if (s < L) {
        position = Vector3(R, 0.0f, s);
        heading = 0.0f;
        return;
    }
    s -= L;
    if (s < turn) {
        const float phi = s / R;
        position = Vector3(R * std::cos(phi), 0.0f, L + R * std::sin(phi));
        heading = -phi * 180.0f / kPi;
        return;
    }
    s -= turn;
    if (s < L) {
        position = Vector3(-R, 0.0f, L - s);
        heading = 180.0f;
        return;
    }
    s -= L;
    const float phi = kPi + s / R;
    position = Vector3(R * std::cos(phi), 0.0f, R * std::sin(phi));
    heading = -phi * 180.0f / kPi;
}

void BuildRoad(SceneObject& circuit, const std::shared_ptr<engine::Material>& asphalt) {
    const float R = kCircuitRadius, L = kCircuitStraight, W = kCircuitRoadWidth;
    const int pieces = static_cast<int>(std::ceil(L / kMaxPiece));
    const float piece = L / static_cast<float>(pieces);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? R : -R;
        for (int i = 0; i < pieces; ++i)
            Box(*Child(circuit, "Road"), Vector3(x, -0.25f, piece * (i + 0.5f)), 0.0f,
                Vector3(W, 0.5f, piece), asphalt);
    }
    // Each piece spans its share of the half circle at the road's outer edge, with a metre over.
    const float step = kPi / kTurnPieces;
    const float length = 2.0f * (R + W / 2.0f) * std::sin(step / 2.0f) + 1.0f;
    for (int turn = 0; turn < 2; ++turn) {
        for (int i = 0; i < kTurnPieces; ++i) {
            const float phi = (turn == 0 ? 0.0f : kPi) + step * (i + 0.5f);
            const float centreZ = turn == 0 ? L : 0.0f;
            Box(*Child(circuit, "Road"),
                Vector3(R * std::cos(phi), -0.25f, centreZ + R * std::sin(phi)),
                -phi * 180.0f / kPi, Vector3(W, 0.5f, length), asphalt);
        }
    }
}

void BuildWaypoints() {
    SceneObject* container = SceneObject::Create("VELK_AIWaypointsContainer");
    const float L = kCircuitStraight, turn = kPi * kCircuitRadius;
    int index = 0;
    auto add = [&](float s, float speed) {
        Vector3 position;
        float heading = 0.0f;
        CentreLine(s, position, heading);
        SceneObject* point = Child(*container, fmt::format("Waypoint_{}", index++));
        point->transform().SetPosition(position);
        point->AddComponent<VELK_Waypoint>()->targetSpeed = speed;
    };
    for (float straightStart : {0.0f, L + turn}) {
        for (float s = 30.0f; s < L; s += 40.0f)
            add(straightStart + s, s + 40.0f < L ? kStraightSpeed : kTurnSpeed);
        for (int i = 1; i <= 5; ++i) add(straightStart + L + turn * i / 6.0f, kTurnSpeed);
    }
    container->AddComponent<VELK_AIWaypointsContainer>();
}

void BuildBrakeZone() {
    SceneObject* zones = SceneObject::Create("VELK_AIBrakeZonesContainer");
    SceneObject* zone = Child(*zones, "BrakeZone");
    // The last 30 m before the far turn.
    zone->transform().SetPosition(Vector3(kCircuitRadius, 1.0f, kCircuitStraight - 15.0f));
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vector3(kCircuitRoadWidth, 3.0f, 30.0f));
    auto* brakeZone = zone->AddComponent<VELK_AIBrakeZone>();
    brakeZone->targetSpeed = kBrakeZoneSpeed;
    zones->AddComponent<VELK_AIBrakeZonesContainer>()->brakeZones.emplace_back(brakeZone);
}

}  // namespace

void BuildAiDemoScene() {
    VELK_SceneManager::Instance();
    BuildAiCircuit();
    for (const auto& start : kAiCarStart) AddCircuitCar(start[0], start[1], true);
    AddCircuitCar(kPlayerCarStart[0], kPlayerCarStart[1], false);
    if (auto camera = engine::Resources::Load<engine::Template>(kPlayerCameraPath))
        engine::Instantiate(*camera);
}

float CircuitLength() {
    return 2.0f * kCircuitStraight + 2.0f * kPi * kCircuitRadius;
}

void CircuitPoint(float distance, float lateral, Vector3& position, float& heading) {
    CentreLine(distance, position, heading);
    const float yaw = heading * kPi / 180.0f;
    position += Vector3(std::cos(yaw), 0.0f, -std::sin(yaw)) * lateral;
}

void BuildAiCircuit() {
    auto grass = Colour("AiDemo_Grass", engine::Color(0.2f, 0.45f, 0.15f, 1.0f));
    auto asphalt = Colour("AiDemo_Asphalt", engine::Color(0.25f, 0.25f, 0.27f, 1.0f));
    // Grass in 100 m tiles round the whole circuit; it is no ground for the navigation mesh.
    for (int x = -2; x < 2; ++x) {
        for (int z = -1; z < 3; ++z) {
            Box(*SceneObject::Create("Grass"),
                Vector3(50.0f + 100.0f * x, -0.55f, 30.0f + 100.0f * z), 0.0f,
                Vector3(100.0f, 1.0f, 100.0f), grass);
        }
    }
    SceneObject* circuit = SceneObject::Create("Circuit");
    circuit->AddComponent<engine::NavMeshWalkable>();
    BuildRoad(*circuit, asphalt);
    BuildWaypoints();
    BuildBrakeZone();
}

SceneObject* AddCircuitCar(float distance, float lateral, bool aiDriver) {
    const auto source = engine::Resources::Load<engine::Template>(kReferenceCarPath);
    if (!source) return nullptr;
    Vector3 position;
    float heading = 0.0f;
    CircuitPoint(distance, lateral, position, heading);
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.BeginBatch();
    SceneObject* car =
        engine::Instantiate(*source, position, engine::Euler(Vector3(0.0f, heading, 0.0f)));
    car->SetName(aiDriver ? "AICar" : "PlayerCar");
    Child(*car, "Inputs")->AddComponent<VELK_Input>();
    SceneObject* addons = Child(*car, "OtherAddons");
    addons->AddComponent<VELK_OtherAddons>();
    if (aiDriver) {
        SceneObject* driver = Child(*addons, "AI");
        // At bumper height, so the obstacle rays pass over the road.
        driver->transform().SetLocalPosition(Vector3(0.0f, kDriverHeight, 0.0f));
        driver->AddComponent<VELK_AI>();
    } else {
        car->SetTag("Player");
        Child(*addons, "Recorder")->AddComponent<VELK_Recorder>();
    }
    runtime.EndBatch();
    return car;
}

}  // namespace content
