#include "content/TrafficCars.h"

#include <string>
#include <vector>

#include "content/SceneParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game-scripts/run/KX_TrafficCar.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;

struct TrafficCarSheet {
    std::string_view path;
    const char* name;
    Vector3 size;  // body box: width, height, length
    float mass;
    // Base top speed, m/s; each placement draws up to half as much again.
    float maximumSpeed;
    float wheelRadius;
    engine::Color paint;
};

// Small and quick to big and slow, so the player meets gaps of every kind.
const TrafficCarSheet kSheets[] = {
    {kTrafficCarPaths[0], "Hatch", Vector3(1.7f, 1.45f, 3.9f), 1100.0f, 17.0f, 0.3f,
     engine::Color(0.8f, 0.15f, 0.12f, 1.0f)},
    {kTrafficCarPaths[1], "Saloon", Vector3(1.82f, 1.45f, 4.7f), 1450.0f, 19.0f, 0.32f,
     engine::Color(0.2f, 0.3f, 0.6f, 1.0f)},
    {kTrafficCarPaths[2], "Van", Vector3(2.0f, 2.2f, 5.3f), 2400.0f, 15.0f, 0.35f,
     engine::Color(0.9f, 0.9f, 0.88f, 1.0f)},
    {kTrafficCarPaths[3], "Lorry", Vector3(2.5f, 3.4f, 10.0f), 12000.0f, 12.0f, 0.5f,
     engine::Color(0.25f, 0.45f, 0.25f, 1.0f)},
};

// Below the body box: the body rides clear of the road it never touches.
constexpr float kClearance = 0.2f;
// Authored out of every camera window, so the pool places each car before it is ever seen.
constexpr float kParkedZ = -10000.0f;

engine::Light* Lamp(SceneObject& car, const std::string& name, Vector3 position,
                    engine::LightType type, engine::Color color, float range) {
    auto* light = Child(car, name, position)->AddComponent<engine::Light>();
    light->type = type;
    light->color = color;
    light->range = range;
    light->intensity = 0.0f;
    return light;
}

struct SharedLooks {
    std::shared_ptr<engine::Mesh> body;
    std::shared_ptr<engine::Mesh> wheel;
    std::shared_ptr<engine::Material> paint;
    std::shared_ptr<engine::Material> tyre;
    std::shared_ptr<engine::AudioClip> engineLoop;
};

SceneObject* BuildCar(const TrafficCarSheet& sheet, const SharedLooks& looks) {
    SceneObject* car = SceneObject::Create(std::string("Traffic_") + sheet.name);
    car->transform().SetPosition(Vector3(0.0f, 0.0f, kParkedZ));
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetMass(sheet.mass);
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->SetSize(sheet.size);
    box->SetCenter(Vector3(0.0f, kClearance + sheet.size.y * 0.5f, 0.0f));
    Show(*Child(*car, "Body", box->center()), looks.body, looks.paint);

    auto* driver = car->AddComponent<KX_TrafficCar>();
    driver->maximumSpeed = sheet.maximumSpeed;
    driver->engineSound = looks.engineLoop;
    driver->bodyCollider = box;

    const float halfWidth = sheet.size.x * 0.5f;
    const float halfLength = sheet.size.z * 0.5f;
    const float axleZ = halfLength - sheet.wheelRadius - 0.5f;
    const float wheelX = halfWidth - 0.15f;
    const char* corners[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? -wheelX : wheelX;
        const float z = i < 2 ? axleZ : -axleZ;
        SceneObject* wheel = Child(*car, corners[i], Vector3(x, sheet.wheelRadius, z));
        Show(*wheel, looks.wheel, looks.tyre);
        wheel->transform().SetLocalScale(Vector3(1.0f, sheet.wheelRadius, sheet.wheelRadius));
        driver->wheelModels.emplace_back(&wheel->transform());
    }

    const float lampY = kClearance + sheet.size.y * 0.35f;
    const float lampX = halfWidth - 0.25f;
    const engine::Color white(1.0f, 0.97f, 0.9f, 1.0f);
    const engine::Color red(1.0f, 0.05f, 0.02f, 1.0f);
    const engine::Color amber(1.0f, 0.55f, 0.0f, 1.0f);
    for (float side : {-1.0f, 1.0f}) {
        const char* tag = side < 0.0f ? "L" : "R";
        engine::Light* head =
            Lamp(*car, std::string("HeadLight_") + tag, Vector3(side * lampX, lampY, halfLength),
                 engine::LightType::Spot, white, 40.0f);
        head->spotAngle = 60.0f;
        driver->headLights.emplace_back(head);
        driver->brakeLights.emplace_back(Lamp(*car, std::string("BrakeLight_") + tag,
                                              Vector3(side * lampX, lampY, -halfLength),
                                              engine::LightType::Point, red, 4.0f));
        // Indicators tell left from right by their local x.
        const float signalX = side * halfWidth;
        driver->signalLights.emplace_back(Lamp(*car, std::string("Signal_Front") + tag,
                                               Vector3(signalX, lampY, halfLength - 0.1f),
                                               engine::LightType::Point, amber, 3.0f));
        driver->signalLights.emplace_back(Lamp(*car, std::string("Signal_Rear") + tag,
                                               Vector3(signalX, lampY, -halfLength + 0.1f),
                                               engine::LightType::Point, amber, 3.0f));
    }
    return car;
}

const TrafficCarSheet* SheetFor(std::string_view path) {
    for (const TrafficCarSheet& sheet : kSheets)
        if (sheet.path == path) return &sheet;
    return nullptr;
}

}  // namespace

std::shared_ptr<engine::Template> TrafficCarTemplate(std::string_view path) {
    const TrafficCarSheet* sheet = SheetFor(path);
    if (!sheet) return nullptr;
    SharedLooks looks;
    looks.body = engine::MeshBuilder::Box(sheet->size);
    looks.wheel = engine::MeshBuilder::Cylinder(1.0f, 0.22f, 16);
    looks.paint = std::make_shared<engine::Material>(std::string("Traffic_") + sheet->name);
    looks.paint->SetColor(sheet->paint);
    looks.tyre = std::make_shared<engine::Material>("Traffic_Tyre");
    looks.tyre->SetColor(engine::Color(0.05f, 0.05f, 0.05f, 1.0f));
    looks.engineLoop = std::make_shared<engine::AudioClip>("Traffic_EngineLoop", 2.0f);
    return std::make_shared<engine::Template>(
        engine::Template{sheet->name, [sheet, looks] { return BuildCar(*sheet, looks); }});
}

void RegisterTrafficCars() {
    for (std::string_view path : kTrafficCarPaths)
        engine::Resources::Register(std::string(path), TrafficCarTemplate(path));
}

}  // namespace content
