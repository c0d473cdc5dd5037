#include "content/ArcadeDemo.h"

#include <array>
#include <string>

#include "arcade-vehicle/AudioSystem.h"
#include "arcade-vehicle/CarSwitcher.h"
#include "arcade-vehicle/CollisionSpark.h"
#include "arcade-vehicle/CustomBodyFriction.h"
#include "arcade-vehicle/GearSystem.h"
#include "arcade-vehicle/InputManager_MVX.h"
#include "arcade-vehicle/LocalAxisTorqueController.h"
#include "arcade-vehicle/MarvekVehicleController.h"
#include "arcade-vehicle/NitroBoost.h"
#include "arcade-vehicle/ResetVehicle.h"
#include "arcade-vehicle/Skidmarks.h"
#include "arcade-vehicle/TireSmoke.h"
#include "arcade-vehicle/WheelSkid.h"
#include "content/SceneParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float kMass = 1200.0f;
constexpr float kWheelRadius = 0.35f;
constexpr float kWheelWidth = 0.25f;
// Wheel centres below the hard points, which sit on the body's origin plane.
constexpr float kWheelDrop = 0.35f;
constexpr float kTrackHalf = 0.8f;
constexpr float kAxleZ = 1.3f;

// A spark effect that removes itself once it has burnt out.
class TimedRemoval : public engine::Component {
public:
    float seconds = 1.0f;
    void OnStart() override { engine::Destroy(&object(), seconds); }
};

std::shared_ptr<engine::Template> SkidmarksTemplate() {
    auto material = Colour("ArcadeSkidmarks", engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
    return std::make_shared<engine::Template>(
        engine::Template{"ArcadeSkidmarks", [material] {
                             SceneObject* marks = SceneObject::Create("ArcadeSkidmarks");
                             marks->AddComponent<Tevrin::Skidmarks>()->skidmarksMaterial = material;
                             return marks;
                         }});
}

// The skid sound loops muted until the wheel skids; the smoke sits on the tyre's top.
std::shared_ptr<engine::Template> WheelSkidTemplate() {
    auto clip = std::make_shared<engine::AudioClip>("Arcade_Skid", 2.0f);
    return std::make_shared<engine::Template>(
        engine::Template{"WheelSkid", [clip] {
                             SceneObject* root = SceneObject::Create("WheelSkid");
                             auto* sound = root->AddComponent<engine::AudioSource>();
                             sound->clip = clip;
                             sound->loop = true;
                             sound->spatialBlend = 1.0f;
                             auto* skid = root->AddComponent<Tevrin::WheelSkid>();
                             SceneObject* smoke = Child(*root, "TireSmoke");
                             auto* particles = smoke->AddComponent<engine::ParticleSystem>();
                             particles->main.playOnAwake = false;
                             particles->main.startLifetime = 1.5f;
                             particles->main.startSize = 1.2f;
                             particles->main.startColor = engine::Color(0.8f, 0.8f, 0.8f, 0.5f);
                             particles->emission.rateOverTime = 40.0f;
                             skid->smoke = smoke->AddComponent<Tevrin::TireSmoke>();
                             return root;
                         }});
}

std::shared_ptr<engine::Template> SparkTemplate() {
    return std::make_shared<engine::Template>(
        engine::Template{"CollisionSpark", [] {
                             SceneObject* root = SceneObject::Create("CollisionSpark");
                             auto* particles = root->AddComponent<engine::ParticleSystem>();
                             particles->main.loop = false;
                             particles->main.duration = 0.5f;
                             particles->main.startLifetime = 0.5f;
                             particles->main.startColor = engine::Color(1.0f, 0.8f, 0.3f, 1.0f);
                             root->AddComponent<TimedRemoval>();
                             return root;
                         }});
}

engine::AnimationCurve Curve(std::initializer_list<engine::Keyframe> keys) {
    return engine::AnimationCurve(keys);
}

SceneObject* BuildCar() {
    auto paint = Colour("ArcadeCar_Paint", engine::Color(0.1f, 0.3f, 0.8f, 1.0f));
    auto rubber = Colour("ArcadeCar_Tyre", engine::Color(0.05f, 0.05f, 0.05f, 1.0f));

    SceneObject* root = SceneObject::Create("ArcadeCar");
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(kMass);
    body->interpolation = engine::RigidbodyInterpolation::Interpolate;

    // One box below the hard points: the wheels' casts start inside it and so never see it.
    SceneObject* colliderObject = Child(*root, "Collider");
    auto* collider = colliderObject->AddComponent<engine::BoxCollider>();
    collider->SetCenter(Vector3(0.0f, -0.1f, 0.0f));
    collider->SetSize(Vector3(1.8f, 0.5f, 4.0f));

    auto* input = root->AddComponent<Tevrin::InputManager_MVX>();
    auto* car = root->AddComponent<Tevrin::MarvekVehicleController>();
    auto* gears = root->AddComponent<Tevrin::GearSystem>();
    auto* audio = root->AddComponent<Tevrin::AudioSystem>();
    auto* nitro = root->AddComponent<Quillon::Utility::NitroBoost>();
    auto* friction = root->AddComponent<Tevrin::CustomBodyFriction>();
    auto* sparks = root->AddComponent<Tevrin::CollisionSpark>();
    root->AddComponent<Tevrin::ResetVehicle>();
    root->AddComponent<LocalAxisTorqueController>()->torqueAmount = 3.0f;

    car->inputManager = input;
    // Resting a little over half compressed with the down force on, damped about half critical.
    car->springForce = 15000.0f;
    car->springDamper = 1300.0f;
    car->MaxSpeed = 60.0f;
    car->Acceleration = 9.0f;
    car->AccelerationCurve = Curve({{0.0f, 1.0f}, {0.6f, 0.7f}, {1.0f, 0.2f}});
    car->MaxTurnAngle = 32.0f;
    car->turnCurve = Curve({{0.0f, 1.0f}, {1.0f, 0.35f}});
    car->brakeAcceleration = 30.0f;
    car->sideFrictionCurve = Curve({{0.0f, 1.0f}, {0.3f, 0.85f}, {1.0f, 0.55f}});
    car->forwardFrictionCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    car->wheelRadius = kWheelRadius;
    car->skidmarkWidth = 0.25f;
    car->WheelSkid = WheelSkidTemplate();
    car->SkidMarkController = SkidmarksTemplate();

    car->CenterOfMass_air = &Child(*root, "COM_Air", Vector3(0.0f, -0.25f, 0.0f))->transform();
    SceneObject* visual = Child(*root, "Body");
    Show(*Child(*visual, "Chassis", Vector3(0.0f, -0.1f, 0.0f)),
         engine::MeshBuilder::Box(Vector3(1.8f, 0.5f, 4.0f)), paint);
    Show(*Child(*visual, "Cabin", Vector3(0.0f, 0.35f, -0.3f)),
         engine::MeshBuilder::Box(Vector3(1.5f, 0.45f, 2.0f)), paint);
    car->VehicleBody = &visual->transform();

    const std::array<const char*, 4> names{"FL", "FR", "RL", "RR"};
    const std::array<Vector3, 4> at{
        Vector3(-kTrackHalf, 0.0f, kAxleZ), Vector3(kTrackHalf, 0.0f, kAxleZ),
        Vector3(-kTrackHalf, 0.0f, -kAxleZ), Vector3(kTrackHalf, 0.0f, -kAxleZ)};
    auto tyre = engine::MeshBuilder::Cylinder(kWheelRadius, kWheelWidth, 16);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string name = names[i];
        car->HardPoints[i] = &Child(*root, "HardPoint_" + name, at[i])->transform();
        SceneObject* wheel = Child(*root, "Wheel_" + name, at[i] - Vector3(0, kWheelDrop, 0));
        Show(*Child(*wheel, "Tyre_" + name), tyre, rubber);
        car->Wheels.push_back(&wheel->transform());
    }

    SceneObject* engineSound = Child(*root, "EngineSound");
    auto* engineSource = engineSound->AddComponent<engine::AudioSource>();
    engineSource->clip = std::make_shared<engine::AudioClip>("Arcade_Engine", 3.0f);
    engineSource->loop = true;
    engineSource->spatialBlend = 1.0f;
    auto* gearSource = Child(*root, "GearSound")->AddComponent<engine::AudioSource>();
    // Longer than the shift's throttle cut, so a car hovering at a threshold shifts once.
    gearSource->clip = std::make_shared<engine::AudioClip>("Arcade_GearShift", 1.0f);
    gearSource->playOnAwake = false;
    gearSource->spatialBlend = 1.0f;
    audio->engineSound = engineSource;
    audio->GearSound = gearSource;
    audio->minPitch = 0.6f;
    audio->maxPitch = 1.8f;
    gears->AudioSystem = audio;

    nitro->vehicleRigidbody = body;
    nitro->boostPower = 6000.0f;
    nitro->boostDuration = 3.0f;
    nitro->boostCooldown = 5.0f;
    nitro->maxSpeed = 70.0f;
    SceneObject* flame = Child(*root, "NitroVfx", Vector3(0.0f, 0.0f, -2.1f));
    flame->AddComponent<engine::ParticleSystem>()->main.startColor =
        engine::Color(0.3f, 0.6f, 1.0f, 1.0f);
    nitro->nitroVfx = flame;
    nitro->boostStartClip = std::make_shared<engine::AudioClip>("Arcade_NitroStart", 0.5f);
    nitro->boostLoopClip = std::make_shared<engine::AudioClip>("Arcade_NitroLoop", 1.0f);
    nitro->boostEndClip = std::make_shared<engine::AudioClip>("Arcade_NitroEnd", 0.5f);

    friction->MarvekVehicleController = car;
    friction->bodyCollider = collider;

    sparks->spark = SparkTemplate();
    sparks->collision_sfx = std::make_shared<engine::AudioClip>("Arcade_Crash", 1.0f);
    return root;
}

void StaticBox(const std::string& name, Vector3 position, Vector3 size,
               engine::Quaternion rotation = engine::IdentityRotation()) {
    SceneObject* box = SceneObject::Create(name);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    box->transform().SetPositionAndRotation(position, rotation);
}

}  // namespace

void BuildArcadeDemoScene() {
    BuildArcadeCourse();
    const auto source = engine::Resources::Load<engine::Template>(kArcadeCarPath);
    auto* switcher = SceneObject::Create("CarSwitcher")->AddComponent<Tevrin::CarSwitcher>();
    for (const Vector3& start : kArcadeCarStart)
        switcher->cars.emplace_back(
            engine::Instantiate(*source, start, engine::IdentityRotation()));

    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform().SetPositionAndRotation(Vector3(0.0f, 6.0f, -14.0f),
                                               engine::Euler(Vector3(15.0f, 0.0f, 0.0f)));
}

std::shared_ptr<engine::Template> ArcadeCarTemplate() {
    return std::make_shared<engine::Template>(engine::Template{"ArcadeCar", &BuildCar});
}

void BuildArcadeCourse() {
    // Tiles of 100 m keep the casts exact; the start is at the middle.
    for (int x = -5; x < 5; ++x) {
        for (int z = -5; z < 5; ++z) {
            StaticBox("Ground", Vector3(50.0f + 100.0f * x, -0.5f, 50.0f + 100.0f * z),
                      Vector3(100.0f, 1.0f, 100.0f));
        }
    }
    // Ramps rise towards +z, their low edges sunk into the ground.
    StaticBox("Ramp", Vector3(-3.0f, 0.4f, 45.0f), Vector3(8.0f, 1.0f, 12.0f),
              engine::Euler(Vector3(-12.0f, 0.0f, 0.0f)));
    StaticBox("Ramp", Vector3(3.0f, 0.9f, 120.0f), Vector3(8.0f, 1.0f, 16.0f),
              engine::Euler(Vector3(-16.0f, 0.0f, 0.0f)));
    StaticBox("Wall", Vector3(0.0f, 1.5f, 300.0f), Vector3(60.0f, 3.0f, 1.0f));
}

void RegisterArcadeDemo() {
    engine::Resources::Register(std::string(kArcadeCarPath), ArcadeCarTemplate());
}

}  // namespace content
