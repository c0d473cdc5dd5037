#include "OwnCar.h"

#include <initializer_list>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPipelineData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle-framework/addons/VELK_FuelTank.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Clutch.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace own_car {

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float kWheelRadius = 0.32f;
constexpr float kTravel = 0.2f;
constexpr float kTrack = 0.8f;      // half the track, metres
constexpr float kWheelbase = 1.3f;  // axle to the car's origin, metres
// The top of a wheel's travel: at rest the wheel sits half way down it, touching y = 0.
constexpr float kWheelTop = kWheelRadius + kTravel * 0.5f;

SceneObject* Child(SceneObject& parent, const std::string& name, Vector3 at = Vector3(0.0f)) {
    SceneObject* child = SceneObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    child->transform().SetLocalPosition(at);
    return child;
}

void Show(SceneObject& object, std::shared_ptr<engine::Mesh> mesh, engine::Color colour) {
    auto material = std::make_shared<engine::Material>(object.Name());
    material->SetColor(colour);
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

SceneObject* BuildCoupe() {
    // The root: the controller brings the rigid body.
    SceneObject* root = SceneObject::Create("Coupe");
    auto* car = root->AddComponent<VELK_CarController>();
    engine::Rigidbody* body = car->Rigid();
    body->SetMass(1250.0f);  // kg
    body->drag = 0.01f;

    // The body's colliders come first: the body's shape is made from them. The centre of mass
    // sits low and a little forward.
    const Vector3 bodySize(1.8f, 0.6f, 4.3f);
    const Vector3 cabinSize(1.5f, 0.45f, 2.0f);
    Child(*root, "BodyCollider", Vector3(0.0f, 0.6f, 0.0f))
        ->AddComponent<engine::BoxCollider>()
        ->SetSize(bodySize);
    Child(*root, "CabinCollider", Vector3(0.0f, 1.1f, -0.3f))
        ->AddComponent<engine::BoxCollider>()
        ->SetSize(cabinSize);
    body->SetCenterOfMass(Vector3(0.0f, 0.5f, 0.2f));
    SceneObject* model = Child(*root, "Model");
    Show(*Child(*model, "Body", Vector3(0.0f, 0.6f, 0.0f)), engine::MeshBuilder::Box(bodySize),
         engine::Color(0.1f, 0.25f, 0.6f, 1.0f));
    Show(*Child(*model, "Cabin", Vector3(0.0f, 1.1f, -0.3f)), engine::MeshBuilder::Box(cabinSize),
         engine::Color(0.1f, 0.1f, 0.12f, 1.0f));

    // The powertrain: engine -> clutch -> gearbox -> differential, each stage bound by method
    // name to the next one's ReceiveOutput; the differential drives its connectedAxle directly.
    auto* enginePart = Child(*root, "Engine")->AddComponent<VELK_Engine>();
    enginePart->minEngineRPM = 800.0f;
    enginePart->maxEngineRPM = 7200.0f;
    enginePart->maximumTorqueAsNM = 280.0f;  // N·m at the curve's peak
    enginePart->maxTorqueAtRPM = 4800.0f;
    // Our own curve: the share of maximumTorqueAsNM over rpm.
    enginePart->autoCreateNMCurve = false;
    enginePart->NMCurve = std::make_shared<engine::AnimationCurve>(
        std::initializer_list<engine::Keyframe>{{800.0f, 0.5f},
                                                {2000.0f, 0.75f},
                                                {3500.0f, 0.92f},
                                                {4800.0f, 1.0f},
                                                {6200.0f, 0.9f},
                                                {7200.0f, 0.75f}});
    auto* clutch = Child(*root, "Clutch")->AddComponent<VELK_Clutch>();
    auto* gearbox = Child(*root, "Gearbox")->AddComponent<VELK_Gearbox>();
    gearbox->gearRatios = {3.3f, 2.1f, 1.5f, 1.15f, 0.92f};
    gearbox->transmissionType = VELK_Gearbox::TransmissionType::Automatic;
    auto* differential = Child(*root, "Differential")->AddComponent<VELK_Differential>();
    differential->finalDriveRatio = 3.9f;
    differential->differentialType = VELK_Differential::DifferentialType::Open;
    enginePart->outputEvent.Add(clutch, "ReceiveOutput");
    clutch->outputEvent.Add(gearbox, "ReceiveOutput");
    gearbox->outputEvent.Add(differential, "ReceiveOutput");

    // The driver: the input part takes the input manager's snapshot while the car is the
    // player's.
    Child(*root, "Inputs")->AddComponent<VELK_Input>();

    // Axles under an axle manager at the car's origin: the wheels' local positions tell front
    // from rear and left from right. Each wheel part sits on an engine wheel collider and names
    // its visible wheel, which the part turns and whose size sets the collider's radius.
    SceneObject* axles = Child(*root, "Axles");
    axles->AddComponent<VELK_Axles>();
    auto tyre = engine::MeshBuilder::Cylinder(kWheelRadius, 0.22f, 16);
    auto makeAxle = [&](const std::string& name, float z) {
        auto* axle = Child(*axles, name)->AddComponent<VELK_Axle>();
        for (const float x : {-kTrack, kTrack}) {
            const std::string side = x < 0.0f ? "L" : "R";
            SceneObject* w =
                Child(axle->object(), "WheelCollider_" + side, Vector3(x, kWheelTop, z));
            auto* collider = w->AddComponent<engine::WheelCollider>();
            collider->radius = kWheelRadius;
            collider->mass = 20.0f;
            collider->suspensionDistance = kTravel;
            collider->suspensionSpring = {30000.0f, 3500.0f, 0.5f};
            auto* part = w->AddComponent<VELK_WheelCollider>();
            SceneObject* wheel = Child(*model, name + "_" + side, Vector3(x, kWheelRadius, z));
            Show(*wheel, tyre, engine::Color(0.05f, 0.05f, 0.05f, 1.0f));
            part->wheelModel = &wheel->transform();
            (x < 0.0f ? axle->leftWheelCollider : axle->rightWheelCollider) = part;
            (x < 0.0f ? axle->leftWheelModel : axle->rightWheelModel) = &wheel->transform();
        }
        return axle;
    };
    VELK_Axle* front = makeAxle("Axle_Front", kWheelbase);
    front->isSteer = true;
    front->isBrake = true;
    front->maxSteerAngle = 35.0f;     // degrees
    front->maxBrakeTorque = 3500.0f;  // N·m per wheel
    VELK_Axle* rear = makeAxle("Axle_Rear", -kWheelbase);
    rear->isPower = true;
    rear->isBrake = true;
    rear->isHandbrake = true;
    rear->brakeMultiplier = 0.5f;
    rear->maxBrakeTorque = 3000.0f;
    differential->connectedAxle = rear;

    // Optional parts go under the add-on holder, a direct child of the vehicle; without it they
    // are switched off.
    SceneObject* addons = Child(*root, "Addons");
    addons->AddComponent<VELK_OtherAddons>();
    auto* tank = Child(*addons, "FuelTank")->AddComponent<VELK_FuelTank>();
    tank->fuelTankCapacity = 50.0f;  // litres
    return root;
}

SceneObject* BuildCameraRig() {
    SceneObject* rig = SceneObject::Create("VELK_Camera");
    SceneObject* pivot = Child(*rig, "Pivot");
    SceneObject* view = Child(*pivot, "Camera");
    view->SetTag("MainCamera");
    view->AddComponent<engine::Camera>()->fieldOfView = 50.0f;
    view->AddComponent<engine::CameraPipelineData>();
    view->AddComponent<engine::AudioListener>();
    rig->AddComponent<VELK_Camera>();
    return rig;
}

}  // namespace

std::shared_ptr<engine::Template> CoupeTemplate() {
    return std::make_shared<engine::Template>(engine::Template{"Coupe", &BuildCoupe});
}

void BuildScene() {
    VELK_SceneManager::Instance();
    // Tiles of 100 m: the wheels' ray casts are exact on boxes of that size.
    SceneObject* ground = SceneObject::Create("Ground");
    for (int i = 0; i < 20; ++i) {
        SceneObject* tile = Child(*ground, "Tile", Vector3(0.0f, -1.0f, -50.0f + 100.0f * i));
        tile->AddComponent<engine::BoxCollider>()->SetSize(Vector3(100.0f, 2.0f, 100.0f));
    }
    BuildCameraRig();
}

}  // namespace own_car
