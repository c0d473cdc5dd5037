#include "content/Catalogue.h"

#include <string>
#include <vector>

#include "content/ReferenceCar.h"
#include "content/VehicleCustomizer.h"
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
struct CarSpec {
    std::string_view path;
    const char* name;
    Drive drive;
    float mass;            // kg
    Vector3 centreOfMass;  // body frame
    float torque;          // peak, N·m
    float torqueAtRPM;
    float maxRPM;
    float finalDrive;
    float shiftTime;    // s
    float spring;       // N/m per wheel
    float frontHeight;  // suspension travel, m
    float rearHeight;
    float frontCamber;  // degrees
    float rearCamber;
    float grip;          // tyre friction peak
    float steeringHelp;  // steer-helper strength
    float topSpeed;      // km/h, shown by the garage
    float acceleration;  // 0-100 km/h in s, shown by the garage
};

// Road cars a player would recognise as different: a light front-driven hatch, a rear-driven
// coupé with its engine set back, and a heavy all-wheel-driven estate.
const CarSpec kCars[] = {
    {kCataloguePaths[0], "CityHatch", Drive::Front, 1150.0f, Vector3(0.0f, 0.48f, 0.3f), 165.0f,
     4000.0f, 6500.0f, 4.2f, 0.25f, 27000.0f, 0.2f, 0.2f, 0.0f, 0.0f, 1.0f, 0.25f, 185.0f, 10.5f},
    {kCataloguePaths[1], "SportCoupe", Drive::Rear, 1380.0f, Vector3(0.0f, 0.45f, 0.05f), 330.0f,
     4800.0f, 7400.0f, 3.7f, 0.15f, 36000.0f, 0.18f, 0.18f, -1.0f, -0.5f, 1.05f, 0.15f, 250.0f,
     5.6f},
    {kCataloguePaths[2], "TouringEstate", Drive::All, 1640.0f, Vector3(0.0f, 0.52f, 0.2f), 370.0f,
     3500.0f, 6300.0f, 3.9f, 0.2f, 38000.0f, 0.22f, 0.22f, -0.5f, -0.5f, 1.0f, 0.2f, 230.0f, 6.4f},
};

struct RimSpec {
    std::string_view path;
    const char* name;
    engine::Color color;
    float radius;
};

const RimSpec kRims[] = {
    {kRimPaths[0], "Classic", engine::Color(0.75f, 0.75f, 0.78f, 1.0f), 0.2f},
    {kRimPaths[1], "Sport", engine::Color(0.1f, 0.1f, 0.1f, 1.0f), 0.22f},
    {kRimPaths[2], "Offroad", engine::Color(0.8f, 0.62f, 0.2f, 1.0f), 0.18f},
};

std::shared_ptr<engine::Template> RimTemplate(const RimSpec& spec) {
    auto material = std::make_shared<engine::Material>(std::string("Rim_") + spec.name);
    material->SetColor(spec.color);
    // A disc inside the tyre, a little wider so it shows at the sides.
    auto mesh = engine::MeshBuilder::Cylinder(spec.radius, 0.22f, 16);
    return std::make_shared<engine::Template>(
        engine::Template{std::string("Rim_") + spec.name, [material, mesh, name = spec.name] {
                             SceneObject* rim = SceneObject::Create(std::string("Rim_") + name);
                             rim->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
                             rim->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
                             return rim;
                         }});
}

SceneObject* Child(SceneObject& parent, const std::string& name, Vector3 localPosition = {}) {
    SceneObject* child = SceneObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    child->transform().SetLocalPosition(localPosition);
    return child;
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

void SetDrive(SceneObject& root, const CarSpec& spec) {
    Transform& car = root.transform();
    auto& differential = PartOf<VELK_Differential>(car, "Differential");
    auto& front = *Find(car, {"Axles", "VELK_Axle_Front"}).object().GetComponent<VELK_Axle>();
    auto& rear = *Find(car, {"Axles", "VELK_Axle_Rear"}).object().GetComponent<VELK_Axle>();
    differential.finalDriveRatio = spec.finalDrive;
    switch (spec.drive) {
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
            rearDifferential->finalDriveRatio = spec.finalDrive;
            rearDifferential->differentialType = differential.differentialType;
            rearDifferential->connectedAxle = &rear;
            PartOf<VELK_Gearbox>(car, "Gearbox").outputEvent.Add(rearDifferential, "ReceiveOutput");
            break;
        }
    }
}

void SetSuspension(Transform& car, const CarSpec& spec) {
    for (const char* axle : {"VELK_Axle_Front", "VELK_Axle_Rear"}) {
        const bool front = std::string_view(axle) == "VELK_Axle_Front";
        for (const char* side : {"WheelCollider_L", "WheelCollider_R"}) {
            Transform& wheel = Find(car, {"Axles", axle, side});
            auto* collider = wheel.object().GetComponent<engine::WheelCollider>();
            collider->suspensionSpring.spring = spec.spring;
            collider->suspensionDistance = front ? spec.frontHeight : spec.rearHeight;
            wheel.object().GetComponent<VELK_WheelCollider>()->camber =
                front ? spec.frontCamber : spec.rearCamber;
        }
    }
}

// Hood camera above the bonnet looking ahead; wheel camera low beside the front-left wheel.
void AddCameraMounts(SceneObject& root) {
    SceneObject* addons = Child(root, "OtherAddons");
    addons->AddComponent<VELK_OtherAddons>();
    SceneObject* cameras = Child(*addons, "ExteriorCameras");
    cameras->AddComponent<VELK_Exterior_Cameras>();
    Child(*cameras, "HoodCamera", Vector3(0.0f, 1.2f, 0.7f))->AddComponent<VELK_HoodCamera>();
    Child(*cameras, "WheelCamera", Vector3(-1.05f, 0.45f, 0.3f))->AddComponent<VELK_WheelCamera>();
}

void AddVehicle(SceneObject& root, const std::shared_ptr<engine::Template>& rim) {
    Transform& car = root.transform();
    auto* vehicle = root.AddComponent<Vehicle>();
    for (const char* part : {"Body", "Cabin"})
        vehicle->paintRenderers.emplace_back(
            Find(car, {"Model", part}).object().GetComponent<engine::MeshRenderer>());
    for (const char* wheel : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
        Transform& holder = Find(car, {"Model", wheel});
        SceneObject* fitted = rim->build();
        fitted->transform().SetParent(&holder, false);
        fitted->transform().SetLocalPosition(Vector3(0.0f));
        vehicle->wheels.emplace_back(&holder);
    }
}

SceneObject* BuildCar(const CarSpec& spec, const std::shared_ptr<engine::Template>& rim) {
    SceneObject* root = ReferenceCarTemplate()->build();
    root->SetName(spec.name);
    Transform& car = root->transform();

    engine::Rigidbody* rigid = root->GetComponent<VELK_CarController>()->Rigid();
    rigid->SetMass(spec.mass);
    rigid->SetCenterOfMass(spec.centreOfMass);

    auto& enginePart = PartOf<VELK_Engine>(car, "Engine");
    enginePart.maximumTorqueAsNM = spec.torque;
    enginePart.maxTorqueAtRPM = spec.torqueAtRPM;
    enginePart.maxEngineRPM = spec.maxRPM;
    PartOf<VELK_Gearbox>(car, "Gearbox").shiftingTime = spec.shiftTime;
    SetDrive(*root, spec);
    SetSuspension(car, spec);

    Child(*root, "Inputs")->AddComponent<VELK_Input>();
    Child(*root, "Stability")->AddComponent<VELK_Stability>()->steerHelperStrength =
        spec.steeringHelp;
    AddCameraMounts(*root);
    AddVehicle(*root, rim);
    AddCustomizer(*root, spec.name);
    return root;
}

SaveManager::VehicleInfo Record(const CarSpec& spec, int index) {
    SaveManager::VehicleInfo record;
    record.color = 0;
    record.Pathf = std::string(spec.path);
    record.index = index;
    record.Speed = spec.topSpeed;
    record.Acceleration = spec.acceleration;
    record.SuspensionData =
        std::make_shared<SaveManager::SuspensionData>(SaveManager::SuspensionData{
            spec.frontCamber, spec.rearCamber, spec.frontHeight, spec.rearHeight, 0.0f, 0.0f});
    record.Power = spec.torque;
    record.Steering = spec.steeringHelp;
    record.Grip = spec.grip;
    record.Mass = spec.mass;
    record.Suspension = spec.spring;
    record.GearShiftDelay = spec.shiftTime;
    record.FinalGearRario = spec.finalDrive;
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
    for (const RimSpec& rim : kRims) asset->rims.push_back(RimTemplate(rim));
    int index = 0;
    for (const CarSpec& car : kCars) asset->Vehicles.push_back(Record(car, index++));
    return asset;
}

void RegisterCatalogue() {
    std::shared_ptr<VehicleCustomization> asset = VehicleCustomizationAsset();
    for (std::size_t i = 0; i < asset->rims.size(); ++i)
        engine::Resources::Register(std::string(kRims[i].path), asset->rims[i]);
    // Every car wears the first rim until the garage fits another.
    const std::shared_ptr<engine::Template> rim = asset->rims.front();
    for (const CarSpec& spec : kCars)
        engine::Resources::Register(std::string(spec.path),
                                    std::make_shared<engine::Template>(engine::Template{
                                        spec.name, [&spec, rim] { return BuildCar(spec, rim); }}));
    engine::Resources::Register(std::string(kVehicleCustomizationName), std::move(asset));
}

}  // namespace content
