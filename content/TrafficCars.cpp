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

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

enum class Shape { Hatch, Saloon, Van, Lorry };

struct TrafficCarSheet {
    std::string_view path;
    const char* name;
    Shape shape;
    Vector3 size;  // body box: width, height, length
    float mass;
    // Base top speed, m/s; each placement draws up to half as much again.
    float maximumSpeed;
    float wheelRadius;
};

// Small and quick to big and slow, so the player meets gaps of every kind.
const TrafficCarSheet kSheets[] = {
    {kTrafficCarPaths[0], "Hatch", Shape::Hatch, Vector3(1.7f, 1.45f, 3.9f), 1100.0f, 17.0f, 0.3f},
    {kTrafficCarPaths[1], "Saloon", Shape::Saloon, Vector3(1.82f, 1.45f, 4.7f), 1450.0f, 19.0f,
     0.32f},
    {kTrafficCarPaths[2], "Van", Shape::Van, Vector3(2.0f, 2.2f, 5.3f), 2400.0f, 15.0f, 0.35f},
    {kTrafficCarPaths[3], "Lorry", Shape::Lorry, Vector3(2.5f, 3.4f, 10.0f), 12000.0f, 12.0f, 0.5f},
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
    // One mesh per colour of the palette, paint, glass, rubber and lamps together: one draw a car.
    // Copies take the colours in turn.
    std::vector<std::shared_ptr<engine::Mesh>> bodies;
    std::shared_ptr<engine::Mesh> wheel;
    std::shared_ptr<int> built = std::make_shared<int>(0);
    std::shared_ptr<engine::Material> tyre;
    std::shared_ptr<engine::AudioClip> engineLoop;
};

const Color kGlass(0.05f, 0.07f, 0.09f, 1.0f);
const Color kBlack(0.04f, 0.04f, 0.04f, 1.0f);
const Color kPlastic(0.12f, 0.12f, 0.13f, 1.0f);
const Color kHeadLens(0.95f, 0.93f, 0.8f, 1.0f);
const Color kTailLens(0.7f, 0.04f, 0.03f, 1.0f);

// Lamps, bumpers and a plate at both ends of a body of half width hw and half length hl, whose
// lamps sit at height y.
void Ends(MeshKit& trim, float hw, float hl, float lampY, float bumperY) {
    for (float side : {-1.0f, 1.0f}) {
        trim.Box(Vector3(side * (hw - 0.3f), lampY, hl), Vector3(0.36f, 0.14f, 0.04f), kHeadLens);
        trim.Box(Vector3(side * (hw - 0.25f), lampY, -hl), Vector3(0.3f, 0.16f, 0.04f), kTailLens);
    }
    for (float z : {hl, -hl})
        trim.Box(Vector3(0.0f, bumperY, z), Vector3(hw * 2.0f + 0.04f, 0.18f, 0.12f), kPlastic);
    trim.Box(Vector3(0.0f, bumperY + 0.16f, -hl), Vector3(0.5f, 0.12f, 0.03f),
             Color(0.85f, 0.85f, 0.8f, 1.0f));
}

// A car's shape round its body box: a lower body narrower than the track between the wheels, so
// the tyres show, the body to the belt, then the glasshouse under a painted roof; vans and lorries
// are tall boxes with a cab.
void ShapeCar(const TrafficCarSheet& sheet, Color colour, MeshKit& paint, MeshKit& trim) {
    const float hw = sheet.size.x * 0.5f;
    const float hl = sheet.size.z * 0.5f;
    const float bottom = kClearance;
    const float top = kClearance + sheet.size.y;
    const float wheelTop = 2.0f * sheet.wheelRadius;
    const float skirtHalf = hw - 0.3f;
    paint.Box(Vector3(0.0f, (bottom + wheelTop) * 0.5f, 0.0f),
              Vector3(skirtHalf * 2.0f, wheelTop - bottom, sheet.size.z), colour);
    switch (sheet.shape) {
        case Shape::Hatch:
        case Shape::Saloon: {
            const float belt = bottom + sheet.size.y * 0.5f;
            paint.Box(Vector3(0.0f, (wheelTop + belt) * 0.5f, 0.0f),
                      Vector3(sheet.size.x, belt - wheelTop, sheet.size.z), colour);
            const bool hatch = sheet.shape == Shape::Hatch;
            const float footRear = hatch ? -hl + 0.15f : -hl + 0.95f;
            const float footFront = hl - (hatch ? 1.05f : 1.3f);
            const float roofRear = hatch ? -hl + 0.35f : footRear + 0.5f;
            const float roofFront = footFront - 0.7f;
            const float roofY = top - 0.06f;
            trim.Prism({{footRear, belt}, {roofRear, roofY}, {roofFront, roofY}, {footFront, belt}},
                       -hw + 0.08f, hw - 0.08f, kGlass);
            paint.Box(Vector3(0.0f, top - 0.03f, (roofRear + roofFront) * 0.5f),
                      Vector3(sheet.size.x - 0.2f, 0.06f, roofFront - roofRear), colour);
            paint.Box(Vector3(0.0f, (belt + roofY) * 0.5f, (roofRear + roofFront) * 0.5f - 0.2f),
                      Vector3(sheet.size.x - 0.14f, roofY - belt, 0.08f), colour);
            Ends(trim, hw, hl, belt - 0.12f, bottom + 0.12f);
            break;
        }
        case Shape::Van: {
            // A tall box behind a short bonnet.
            const float noseLength = 0.9f;
            const float bonnetY = bottom + sheet.size.y * 0.42f;
            const float boxFront = hl - noseLength;
            paint.Box(Vector3(0.0f, (wheelTop + top) * 0.5f, (boxFront - hl) * 0.5f),
                      Vector3(sheet.size.x, top - wheelTop, boxFront + hl), colour);
            paint.Box(Vector3(0.0f, (wheelTop + bonnetY) * 0.5f, boxFront + noseLength * 0.5f),
                      Vector3(sheet.size.x, bonnetY - wheelTop, noseLength), colour);
            trim.Prism({{boxFront - 0.01f, bonnetY},
                        {boxFront - 0.01f, top - 0.25f},
                        {boxFront - 0.6f, top - 0.25f},
                        {boxFront + 0.35f, bonnetY}},
                       -hw - 0.01f, hw + 0.01f, kGlass);
            Ends(trim, hw, hl, bottom + 0.45f, bottom + 0.12f);
            break;
        }
        case Shape::Lorry: {
            // A cab in front of a box body on a dark chassis.
            const float cabLength = 2.3f;
            const float cabTop = top - 0.5f;
            const float cabRear = hl - cabLength;
            trim.Box(Vector3(0.0f, (bottom + wheelTop) * 0.5f + 0.05f, 0.0f),
                     Vector3(sheet.size.x - 0.2f, wheelTop - bottom, sheet.size.z - 0.4f), kBlack);
            paint.Box(Vector3(0.0f, (wheelTop + cabTop) * 0.5f, hl - cabLength * 0.5f),
                      Vector3(sheet.size.x, cabTop - wheelTop, cabLength), colour);
            trim.Box(Vector3(0.0f, cabTop - 0.55f, hl + 0.01f),
                     Vector3(sheet.size.x - 0.3f, 0.8f, 0.04f), kGlass);
            for (float side : {-1.0f, 1.0f})
                trim.Box(Vector3(side * (hw + 0.01f), cabTop - 0.55f, hl - 0.6f),
                         Vector3(0.04f, 0.7f, 0.8f), kGlass);
            const float boxLength = sheet.size.z - cabLength - 0.3f;
            trim.Box(
                Vector3(0.0f, (wheelTop + top) * 0.5f + 0.1f, cabRear - 0.3f - boxLength * 0.5f),
                Vector3(sheet.size.x, top - wheelTop, boxLength), Color(0.82f, 0.82f, 0.8f, 1.0f));
            Ends(trim, hw, hl, bottom + 0.5f, bottom + 0.15f);
            break;
        }
    }
}

// Colours a road's traffic comes in, per shape.
std::vector<Color> PaletteFor(Shape shape) {
    switch (shape) {
        case Shape::Hatch:
            return {Color(0.8f, 0.15f, 0.12f, 1.0f), Color(0.95f, 0.75f, 0.1f, 1.0f),
                    Color(0.1f, 0.45f, 0.7f, 1.0f), Color(0.85f, 0.85f, 0.82f, 1.0f)};
        case Shape::Saloon:
            return {Color(0.2f, 0.3f, 0.6f, 1.0f), Color(0.08f, 0.08f, 0.09f, 1.0f),
                    Color(0.6f, 0.62f, 0.64f, 1.0f), Color(0.4f, 0.05f, 0.08f, 1.0f)};
        case Shape::Van:
            return {Color(0.9f, 0.9f, 0.88f, 1.0f), Color(0.15f, 0.35f, 0.2f, 1.0f),
                    Color(0.85f, 0.45f, 0.1f, 1.0f)};
        case Shape::Lorry:
            break;
    }
    return {Color(0.25f, 0.45f, 0.25f, 1.0f), Color(0.7f, 0.1f, 0.08f, 1.0f),
            Color(0.15f, 0.25f, 0.55f, 1.0f)};
}

SceneObject* BuildCar(const TrafficCarSheet& sheet, const SharedLooks& looks) {
    SceneObject* car = SceneObject::Create(std::string("Traffic_") + sheet.name);
    car->transform().SetPosition(Vector3(0.0f, 0.0f, kParkedZ));
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetMass(sheet.mass);
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->SetSize(sheet.size);
    box->SetCenter(Vector3(0.0f, kClearance + sheet.size.y * 0.5f, 0.0f));
    const int copy = (*looks.built)++;
    Show(*Child(*car, "Body"), looks.bodies[static_cast<std::size_t>(copy) % looks.bodies.size()],
         VertexColours());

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
    int shade = 0;
    for (const Color& colour : PaletteFor(sheet->shape)) {
        MeshKit kit;
        ShapeCar(*sheet, colour, kit, kit);
        looks.bodies.push_back(
            kit.Build(std::string("Traffic_") + sheet->name + "_" + std::to_string(shade++)));
    }
    looks.wheel = engine::MeshBuilder::Cylinder(1.0f, 0.22f, 16);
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
