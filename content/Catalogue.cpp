#include "content/Catalogue.h"

#include <string>
#include <vector>

#include "content/ReferenceCar.h"
#include "content/SceneParts.h"
#include "content/VehicleCustomizer.h"
#include "content/VehicleStability.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/VehicleCustomization.h"
#include "vehicle-framework/core/VELK_TryGetComponentInChildren.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Exterior_Cameras.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_HoodCamera.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCamera.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

enum class Drive { Front, Rear, All };

// What sets one catalogue car apart from the reference car; the template and the catalogue
// record both come from it, so a fresh owned copy applies exactly the template's values.
struct CarSheet {
    std::string_view path;
    const char* name;
    Drive drive;
    BodyStyle style;
    float mass;            // kg
    Vector3 centreOfMass;  // body frame
    float torque;          // peak, N·m
    float torqueAtRPM;
    float maxRPM;
    float finalDrive;
    float shiftTime;    // s
    float spring;       // N/m, every wheel: 1.2-1.5 Hz at the heavier axle
    float frontHeight;  // suspension travel, m
    float rearHeight;
    float frontCamber;  // degrees
    float rearCamber;
    float grip;          // tyre friction peak
    float steeringHelp;  // steer-helper strength
    float drag;          // rolling and air resistance, per second
    float topSpeed;      // km/h, shown by the garage
    float acceleration;  // 0-100 km/h in s on a flat road from rest, shown by the garage
};

// Road cars a player would recognise as different: a light front-driven hatch with 65% of its
// weight in front, a quick rear-driven coupé with its engine set back to an even split (closer to
// neutral), and a heavy all-wheel-driven estate. The garage's figures are what each car measures
// on the road.
// clang-format off
const CarSheet kCars[] = {
    // path, name, drive, body style, mass, centre of mass, torque, at rpm, max rpm, final drive, shift time,
    // spring, travel front/rear, camber front/rear, grip, steer help, drag, top speed, 0-100
    {kCataloguePaths[0], "CityHatch", Drive::Front, BodyStyle::Hatch, 1150.0f, Vector3(0.0f, 0.48f, 0.4f), 165.0f,
     4000.0f, 6500.0f, 4.2f, 0.25f, 19500.0f, 0.2f, 0.2f, 0.0f, 0.0f, 1.0f, 0.25f, 0.016f,
     187.0f, 12.4f},
    {kCataloguePaths[1], "SportCoupe", Drive::Rear, BodyStyle::Coupe, 1380.0f, Vector3(0.0f, 0.45f, 0.0f), 330.0f,
     4800.0f, 7400.0f, 4.1f, 0.15f, 25000.0f, 0.18f, 0.18f, -1.0f, -0.5f, 1.05f, 0.15f, 0.015f,
     255.0f, 7.1f},
    {kCataloguePaths[2], "TouringEstate", Drive::All, BodyStyle::Estate, 1640.0f, Vector3(0.0f, 0.52f, 0.3f), 370.0f,
     3500.0f, 6300.0f, 3.9f, 0.2f, 27500.0f, 0.22f, 0.22f, -0.5f, -0.5f, 1.0f, 0.2f, 0.02f,
     234.0f, 8.2f},
};
// clang-format on

struct RimSheet {
    std::string_view path;
    const char* name;
    engine::Color color;
    float radius;
};

const RimSheet kRims[] = {
    {kRimPaths[0], "Classic", engine::Color(0.75f, 0.75f, 0.78f, 1.0f), 0.2f},
    {kRimPaths[1], "Sport", engine::Color(0.1f, 0.1f, 0.1f, 1.0f), 0.22f},
    {kRimPaths[2], "Offroad", engine::Color(0.8f, 0.62f, 0.2f, 1.0f), 0.18f},
};

std::shared_ptr<engine::Template> RimTemplate(const RimSheet& sheet) {
    auto material = std::make_shared<engine::Material>(std::string("Rim_") + sheet.name);
    material->SetColor(sheet.color);
    // A disc inside the tyre, a little wider so it shows at the sides.
    auto mesh = engine::MeshBuilder::Cylinder(sheet.radius, 0.22f, 16);
    return std::make_shared<engine::Template>(
        engine::Template{std::string("Rim_") + sheet.name, [material, mesh, name = sheet.name] {
                             SceneObject* rim = SceneObject::Create(std::string("Rim_") + name);
                             rim->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
                             rim->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
                             return rim;
                         }});
}

Transform& Find(Transform& from, std::initializer_list<const char*> path) {
    Transform* at = &from;
    for (const char* name : path) at = at->Find(name);
    return *at;
}

template <class T>
T& PartOf(Transform& root, const char* child) {
    return *root.Find(child)->object().GetComponent<T>();
}

void SetDrive(SceneObject& root, const CarSheet& sheet) {
    Transform& car = root.transform();
    auto& differential = PartOf<VELK_Differential>(car, "Differential");
    auto& front = *Find(car, {"Axles", "VELK_Axle_Front"}).object().GetComponent<VELK_Axle>();
    auto& rear = *Find(car, {"Axles", "VELK_Axle_Rear"}).object().GetComponent<VELK_Axle>();
    differential.finalDriveRatio = sheet.finalDrive;
    switch (sheet.drive) {
        case Drive::Front:
            break;
        case Drive::Rear:
            front.isPower = false;
            differential.connectedAxle = &rear;
            break;
        case Drive::All: {
            // A second differential for the rear axle, right after the first so both get the
            // gearbox's torque in the same step; the gearbox splits it between its listeners.
            SceneObject* rearObject = Child(root, "Differential_Rear");
            rearObject->transform().SetSiblingIndex(differential.transform().SiblingIndex() + 1);
            auto* rearDifferential = rearObject->AddComponent<VELK_Differential>();
            rearDifferential->finalDriveRatio = sheet.finalDrive;
            rearDifferential->differentialType = differential.differentialType;
            rearDifferential->connectedAxle = &rear;
            PartOf<VELK_Gearbox>(car, "Gearbox").outputEvent.Add(rearDifferential, "ReceiveOutput");
            break;
        }
    }
}

// Brakes to the tyres, in the reference car's proportions: at full pedal the front brakes hold a
// little more than the front tyres before the weight comes forward (anti-lock then keeps them
// at the peak; much more and it only cycles them), the rear about two thirds of what the rear
// tyres hold at rest, as the weight leaves them. Scaled from each axle's static load, so a light
// car gets no brakes it only locks.
void SetBrakes(engine::Rigidbody& rigid, Transform& car) {
    auto& front = *Find(car, {"Axles", "VELK_Axle_Front"}).object().GetComponent<VELK_Axle>();
    auto& rear = *Find(car, {"Axles", "VELK_Axle_Rear"}).object().GetComponent<VELK_Axle>();
    const float frontZ = front.leftWheelCollider->transform().LocalPosition().z;
    const float rearZ = rear.leftWheelCollider->transform().LocalPosition().z;
    const float radius = front.leftWheelCollider->WheelCollider()->radius;
    const float weight = rigid.mass() * 9.81f;
    const float frontShare = (rigid.centerOfMass().z - rearZ) / (frontZ - rearZ);
    // Brake torque per N m of static axle load at the tyre's radius: the front's is 1.14 times
    // the road's grip (1.3), the rear's about two thirds of it.
    constexpr float kFrontTorquePerLoad = 1.48f;
    constexpr float kRearTorquePerLoad = 0.9f;
    front.maxBrakeTorque = kFrontTorquePerLoad * weight * frontShare * radius;
    // The rear's full torque stays for the handbrake; the pedal's share is the multiplier.
    rear.brakeMultiplier =
        kRearTorquePerLoad * weight * (1.0f - frontShare) * radius / rear.maxBrakeTorque;
}

void SetSuspension(Transform& car, const CarSheet& sheet) {
    for (const char* axle : {"VELK_Axle_Front", "VELK_Axle_Rear"}) {
        const bool front = std::string_view(axle) == "VELK_Axle_Front";
        for (const char* side : {"WheelCollider_L", "WheelCollider_R"}) {
            Transform& wheel = Find(car, {"Axles", axle, side});
            auto* collider = wheel.object().GetComponent<engine::WheelCollider>();
            collider->suspensionSpring.spring = sheet.spring;
            collider->suspensionDistance = front ? sheet.frontHeight : sheet.rearHeight;
            wheel.object().GetComponent<VELK_WheelCollider>()->camber =
                front ? sheet.frontCamber : sheet.rearCamber;
        }
    }
}

// Hood camera above the bonnet looking ahead; wheel camera low beside the front-left wheel. The
// mounts go into the car's add-on holder (the reference body already carries one).
void AddCameraMounts(SceneObject& root) {
    SceneObject* addons = nullptr;
    if (auto* holder = VELK_TryGetComponentInChildren::Get<VELK_OtherAddons>(root.transform()))
        addons = &holder->object();
    else
        (addons = Child(root, "Addons"))->AddComponent<VELK_OtherAddons>();
    SceneObject* cameras = Child(*addons, "ExteriorCameras");
    cameras->AddComponent<VELK_Exterior_Cameras>();
    Child(*cameras, "HoodCamera", Vector3(0.0f, 1.2f, 0.7f))->AddComponent<VELK_HoodCamera>();
    Child(*cameras, "WheelCamera", Vector3(-1.05f, 0.45f, 0.3f))->AddComponent<VELK_WheelCamera>();
}

void AddVehicle(SceneObject& root, const std::shared_ptr<engine::Template>& rim) {
    Transform& car = root.transform();
    auto* vehicle = root.AddComponent<Vehicle>();
    for (const char* part : {"Body", "Cabin", "Panels"})
        vehicle->paintRenderers.emplace_back(
            Find(car, {"Model", part}).object().GetComponent<engine::MeshRenderer>());
    if (Transform* hood = car.Find("Hood"))
        vehicle->paintRenderers.emplace_back(hood->object().GetComponent<engine::MeshRenderer>());
    for (const char* wheel : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
        Transform& holder = Find(car, {"Model", wheel});
        SceneObject* fitted = rim->build();
        fitted->transform().SetParent(&holder, false);
        fitted->transform().SetLocalPosition(Vector3(0.0f));
        vehicle->wheels.emplace_back(&holder);
    }
}

SceneObject* BuildCar(const CarSheet& sheet, const std::shared_ptr<engine::Template>& rim) {
    SceneObject* root = ReferenceCarTemplate(sheet.style)->build();
    root->SetName(sheet.name);
    Transform& car = root->transform();

    engine::Rigidbody* rigid = root->GetComponent<VELK_CarController>()->Rigid();
    rigid->SetMass(sheet.mass);
    rigid->SetCenterOfMass(sheet.centreOfMass);
    rigid->drag = sheet.drag;

    auto& enginePart = PartOf<VELK_Engine>(car, "Engine");
    enginePart.maximumTorqueAsNM = sheet.torque;
    enginePart.maxTorqueAtRPM = sheet.torqueAtRPM;
    enginePart.maxEngineRPM = sheet.maxRPM;
    PartOf<VELK_Gearbox>(car, "Gearbox").shiftingTime = sheet.shiftTime;
    SetDrive(*root, sheet);
    SetSuspension(car, sheet);
    SetBrakes(*rigid, car);

    Child(*root, "Inputs")->AddComponent<VELK_Input>();
    AddStability(*root)->steerHelperStrength = sheet.steeringHelp;
    AddCameraMounts(*root);
    AddVehicle(*root, rim);
    AddCustomizer(*root);
    return root;
}

SaveManager::VehicleInfo Record(const CarSheet& sheet, int index) {
    SaveManager::VehicleInfo record;
    record.color = 0;
    record.Pathf = std::string(sheet.path);
    record.index = index;
    record.Speed = sheet.topSpeed;
    record.Acceleration = sheet.acceleration;
    record.SuspensionData =
        std::make_shared<SaveManager::SuspensionData>(SaveManager::SuspensionData{
            sheet.frontCamber, sheet.rearCamber, sheet.frontHeight, sheet.rearHeight, 0.0f, 0.0f});
    record.Power = sheet.torque;
    record.Steering = sheet.steeringHelp;
    record.Grip = sheet.grip;
    record.Mass = sheet.mass;
    record.Suspension = sheet.spring;
    record.GearShiftDelay = sheet.shiftTime;
    record.FinalGearRario = sheet.finalDrive;
    return record;
}

std::vector<engine::Color> Palette() {
    return {
        engine::Color(0.92f, 0.92f, 0.9f, 1.0f),   // white
        engine::Color(0.05f, 0.05f, 0.06f, 1.0f),  // black
        engine::Color(0.6f, 0.62f, 0.64f, 1.0f),   // silver
        engine::Color(0.7f, 0.05f, 0.05f, 1.0f),   // red
        engine::Color(0.05f, 0.2f, 0.6f, 1.0f),    // blue
        engine::Color(0.95f, 0.75f, 0.05f, 1.0f),  // yellow
        engine::Color(0.1f, 0.4f, 0.15f, 1.0f),    // green
        engine::Color(0.95f, 0.4f, 0.05f, 1.0f),   // orange
    };
}

}  // namespace

std::shared_ptr<VehicleCustomization> VehicleCustomizationAsset() {
    auto asset = std::make_shared<VehicleCustomization>();
    asset->colors = Palette();
    for (const RimSheet& rim : kRims) asset->rims.push_back(RimTemplate(rim));
    int index = 0;
    for (const CarSheet& car : kCars) asset->Vehicles.push_back(Record(car, index++));
    return asset;
}

void RegisterCatalogue() {
    std::shared_ptr<VehicleCustomization> asset = VehicleCustomizationAsset();
    for (std::size_t i = 0; i < asset->rims.size(); ++i)
        engine::Resources::Register(std::string(kRims[i].path), asset->rims[i]);
    // Every car wears the first rim until the garage fits another.
    const std::shared_ptr<engine::Template> rim = asset->rims.front();
    for (const CarSheet& sheet : kCars)
        engine::Resources::Register(
            std::string(sheet.path),
            std::make_shared<engine::Template>(
                engine::Template{sheet.name, [&sheet, rim] { return BuildCar(sheet, rim); }}));
    engine::Resources::Register(std::string(kVehicleCustomizationName), std::move(asset));
}

}  // namespace content
