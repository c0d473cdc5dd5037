#include "content/AddonsDemo.h"

#include <string>
#include <vector>

#include "content/ReferenceCar.h"
#include "content/SceneParts.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle-framework/addons/VELK_BodyTilt.h"
#include "vehicle-framework/addons/VELK_BodyTilt_Anchor.h"
#include "vehicle-framework/addons/VELK_Caliper.h"
#include "vehicle-framework/addons/VELK_FuelTank.h"
#include "vehicle-framework/addons/VELK_LightBox.h"
#include "vehicle-framework/addons/VELK_Lod.h"
#include "vehicle-framework/addons/VELK_ParentConst.h"
#include "vehicle-framework/addons/VELK_PoliceLights.h"
#include "vehicle-framework/addons/VELK_TrailerAttacher.h"
#include "vehicle-framework/addons/VELK_TransportOnTrigger.h"
#include "vehicle-framework/addons/VELK_TruckTrailer.h"
#include "vehicle-framework/addons/VELK_Visual_Dashboard.h"
#include "vehicle-framework/addons/VELK_WheelBlur.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/core/VELK_TryGetComponentInChildren.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;

// Where the two attachers meet: behind the towing car and ahead of the trailer's body.
constexpr float kHitchOffset = 2.75f;
constexpr float kTrailerMass = 600.0f;
constexpr float kTrailerWheelRadius = 0.35f;
constexpr float kTrailerTravel = 0.2f;
constexpr float kTrailerTrackHalf = 0.85f;
constexpr float kTrailerAxleZ = -1.2f;
constexpr float kDemoTrailerZ = -2.0f * kHitchOffset;
constexpr float kTransportZoneZ = 250.0f;

engine::Light* Lamp(SceneObject& parent, const std::string& name, Vector3 at,
                    engine::Color colour) {
    auto* light = Child(parent, name, at)->AddComponent<engine::Light>();
    light->color = colour;
    light->intensity = 0.0f;
    light->range = 12.0f;
    return light;
}

// The hitch on either side: a small trigger on the layer casts do not see.
VELK_TrailerAttacher* Attacher(SceneObject& parent, float z) {
    auto* attacher = Child(parent, "VELK_TrailerAttacher")->AddComponent<VELK_TrailerAttacher>();
    attacher->Reset();
    attacher->transform().SetLocalPosition(Vector3(0.0f, 0.5f, z));
    return attacher;
}

SceneObject* BuildWheelBlurDisc() {
    SceneObject* root = SceneObject::Create("WheelBlur");
    auto material = Colour("WheelBlur_Disc", engine::Color(0.2f, 0.2f, 0.2f, 0.5f));
    material->SetFloat("_BlurIntensity", 0.0f);
    // The add-on scales the disc by 0.06: ten units make a disc the size of a 0.3 m wheel.
    Show(*Child(*root, "Disc"), engine::MeshBuilder::Plane(engine::Vector2(10.0f, 10.0f)),
         material);
    return root;
}

void AddPoliceLights(SceneObject& root, VELK_OtherAddons& addons) {
    SceneObject* bar = Child(root, "LightBar", Vector3(0.0f, 1.5f, -0.2f));
    bar->AddComponent<VELK_LightBox>();
    Show(*bar, engine::MeshBuilder::Box(Vector3(1.2f, 0.12f, 0.3f)),
         Colour("LightBar", engine::Color(0.1f, 0.1f, 0.1f, 1.0f)));
    auto* police = Child(addons.object(), "VELK_PoliceLights")->AddComponent<VELK_PoliceLights>();
    const engine::Color red(1.0f, 0.05f, 0.05f, 1.0f);
    const engine::Color blue(0.1f, 0.2f, 1.0f, 1.0f);
    police->redLights = {Lamp(*bar, "Red_L", Vector3(-0.45f, 0.1f, 0.0f), red),
                         Lamp(*bar, "Red_R", Vector3(-0.15f, 0.1f, 0.0f), red)};
    police->blueLights = {Lamp(*bar, "Blue_L", Vector3(0.15f, 0.1f, 0.0f), blue),
                          Lamp(*bar, "Blue_R", Vector3(0.45f, 0.1f, 0.0f), blue)};
    police->sirenMode = VELK_PoliceLights::SirenMode::On;
}

// The visible body rolls about the centre of mass; the wheels stay on their colliders.
void AddBodyTilt(SceneObject& root, VELK_OtherAddons& addons, const VELK_CarController& car) {
    auto* tilt = Child(addons.object(), "VELK_BodyTilt")->AddComponent<VELK_BodyTilt>();
    SceneObject* anchorObject = Child(tilt->object(), "VELK_BodyTilt_Anchor");
    anchorObject->transform().SetPosition(
        root.transform().TransformPoint(car.GetComponent<engine::Rigidbody>()->centerOfMass()));
    tilt->_anchor = anchorObject->AddComponent<VELK_BodyTilt_Anchor>();
    engine::Transform* model = root.transform().Find("Model");
    if (!model) return;
    for (const char* part : {"Body", "Cabin"}) {
        engine::Transform* target = model->Find(part);
        if (!target) continue;
        engine::ParentConstraint* constraint =
            target->object().AddComponent<VELK_ParentConst>()->ParentConstraint();
        constraint->AddSource({&anchorObject->transform(), 1.0f});
        constraint->ActivateAndPreserveOffset();
    }
}

void AddDashboard(SceneObject& root, VELK_OtherAddons& addons) {
    SceneObject* cockpit = Child(root, "Cockpit", Vector3(-0.4f, 1.0f, 0.5f));
    auto dark = Colour("Cockpit", engine::Color(0.05f, 0.05f, 0.05f, 1.0f));
    SceneObject* wheel = Child(*cockpit, "SteeringWheel");
    Show(*wheel, engine::MeshBuilder::Cylinder(0.19f, 0.03f, 16), dark);
    SceneObject* rpmNeedle = Child(*cockpit, "RPMNeedle", Vector3(-0.1f, 0.1f, 0.15f));
    SceneObject* speedNeedle = Child(*cockpit, "SpeedNeedle", Vector3(0.1f, 0.1f, 0.15f));
    for (SceneObject* needle : {rpmNeedle, speedNeedle})
        Show(*needle, engine::MeshBuilder::Box(Vector3(0.005f, 0.05f, 0.002f)),
             Colour("Needle", engine::Color(1.0f, 0.4f, 0.0f, 1.0f)));
    auto* dashboard =
        Child(addons.object(), "VELK_Visual_Dashboard")->AddComponent<VELK_Visual_Dashboard>();
    dashboard->steeringWheel = &wheel->transform();
    dashboard->rPMDial.dial = rpmNeedle;
    dashboard->speedDial.dial = speedNeedle;
    dashboard->speedDial.multiplier = 1.0f;
    VELK_Visual_Dashboard::InteriorLight cabin;
    cabin.lightSource = Lamp(*cockpit, "CabinLight", Vector3(0.4f, 0.3f, -0.3f),
                             engine::Color(1.0f, 0.9f, 0.7f, 1.0f));
    cabin.intensity = 0.6f;
    dashboard->interiorLights.push_back(cabin);
}

void AddCallipers(SceneObject& root) {
    auto metal = Colour("Caliper", engine::Color(0.8f, 0.7f, 0.1f, 1.0f));
    for (VELK_WheelCollider* wheel : root.GetComponentsInChildren<VELK_WheelCollider>(true)) {
        if (wheel->transform().LocalPosition().z <= 0.0f) continue;
        SceneObject* caliper =
            Child(root, "Caliper_" + wheel->object().Name(), wheel->transform().LocalPosition());
        Show(*caliper, engine::MeshBuilder::Box(Vector3(0.05f, 0.12f, 0.18f)), metal);
        caliper->AddComponent<VELK_Caliper>()->wheelCollider = wheel;
    }
}

SceneObject* BuildPoliceCar() {
    const auto reference = engine::Resources::Load<engine::Template>(kReferenceCarPath);
    SceneObject* root = reference ? reference->build() : nullptr;
    if (!root) return nullptr;
    root->SetName("PoliceCar");
    auto* car = root->GetComponent<VELK_CarController>();
    // The reference car's own holder, when it brings one, takes the add-ons too.
    VELK_OtherAddons* addons =
        VELK_TryGetComponentInChildren::Get<VELK_OtherAddons>(root->transform());
    if (!addons) addons = Child(*root, "Addons")->AddComponent<VELK_OtherAddons>();
    AddPoliceLights(*root, *addons);
    AddBodyTilt(*root, *addons, *car);
    Child(addons->object(), "VELK_WheelBlur")->AddComponent<VELK_WheelBlur>();
    Child(addons->object(), "VELK_FuelTank")->AddComponent<VELK_FuelTank>();
    AddDashboard(*root, *addons);
    Attacher(addons->object(), -kHitchOffset);
    Child(*root, "VELK_Lod")->AddComponent<VELK_Lod>();
    AddCallipers(*root);
    return root;
}

SceneObject* BuildTrailer() {
    SceneObject* root = SceneObject::Create("Trailer");
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(kTrailerMass);
    auto* trailer = root->AddComponent<VELK_TruckTrailer>();
    trailer->Reset();
    auto paint = Colour("Trailer", engine::Color(0.3f, 0.35f, 0.4f, 1.0f));

    SceneObject* colliders = Child(*root, "Colliders");
    const Vector3 bedCentre(0.0f, 0.75f, -0.25f);
    const Vector3 bedSize(1.9f, 0.5f, 4.5f);
    auto* bed = Child(*colliders, "Bed", bedCentre)->AddComponent<engine::BoxCollider>();
    bed->SetSize(bedSize);
    Show(*Child(*root, "Model", bedCentre), engine::MeshBuilder::Box(bedSize), paint);

    // Unhitched, the front rests on its legs.
    SceneObject* legs = Child(*root, "Legs", Vector3(0.0f, 0.25f, 1.7f));
    legs->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.2f, 0.5f, 0.2f));
    Show(*legs, engine::MeshBuilder::Box(Vector3(1.2f, 0.5f, 0.2f)), paint);
    trailer->legs = legs;

    trailer->COM->SetLocalPosition(Vector3(0.0f, 0.6f, -0.5f));
    SceneObject* wheelModels = &root->transform().Find("Wheel Models")->object();
    SceneObject* wheelColliders = &root->transform().Find("Wheel Colliders")->object();
    auto tyre = engine::MeshBuilder::Cylinder(kTrailerWheelRadius, 0.2f, 16);
    auto rubber = Colour("Trailer_Tyre", engine::Color(0.05f, 0.05f, 0.05f, 1.0f));
    for (float x : {-kTrailerTrackHalf, kTrailerTrackHalf}) {
        const float originY = kTrailerWheelRadius + kTrailerTravel * 0.5f;
        SceneObject* colliderObject = Child(*wheelColliders, x < 0 ? "Wheel_L" : "Wheel_R",
                                            Vector3(x, originY, kTrailerAxleZ));
        auto* wheel = colliderObject->AddComponent<engine::WheelCollider>();
        wheel->radius = kTrailerWheelRadius;
        wheel->mass = 20.0f;
        wheel->suspensionDistance = kTrailerTravel;
        wheel->suspensionSpring = {30000.0f, 3000.0f, 0.5f};
        SceneObject* model = Child(*wheelModels, colliderObject->Name(),
                                   Vector3(x, kTrailerWheelRadius, kTrailerAxleZ));
        Show(*model, tyre, rubber);
        trailer->trailerWheels.push_back({wheel, &model->transform()});
    }

    auto* joint = root->AddComponent<engine::ConfigurableJoint>();
    joint->anchor = Vector3(0.0f, 0.5f, kHitchOffset);
    joint->xMotion = joint->yMotion = joint->zMotion = engine::ConfigurableJointMotion::Locked;
    joint->angularXMotion = engine::ConfigurableJointMotion::Limited;
    joint->lowAngularXLimit.limit = -20.0f;
    joint->highAngularXLimit.limit = 20.0f;
    joint->angularYMotion = engine::ConfigurableJointMotion::Free;
    joint->angularZMotion = engine::ConfigurableJointMotion::Limited;
    joint->angularZLimit.limit = 15.0f;
    trailer->joint = joint;
    trailer->attacher->transform().SetLocalPosition(Vector3(0.0f, 0.5f, kHitchOffset));
    return root;
}

SceneObject* StaticBox(const std::string& name, Vector3 position, Vector3 size,
                       bool trigger = false) {
    SceneObject* box = SceneObject::Create(name);
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->SetSize(size);
    collider->SetIsTrigger(trigger);
    box->transform().SetPosition(position);
    return box;
}

}  // namespace

void BuildAddonsDemoScene() {
    for (int x = -2; x < 2; ++x)
        for (int z = -2; z < 4; ++z)
            StaticBox("Ground", Vector3(50.0f + 100.0f * x, -0.5f, 50.0f + 100.0f * z),
                      Vector3(100.0f, 1.0f, 100.0f));

    const auto police = engine::Resources::Load<engine::Template>(kPoliceCarPath);
    const auto trailer = engine::Resources::Load<engine::Template>(kTrailerPath);
    if (police) engine::Instantiate(*police, Vector3(0.0f), engine::IdentityRotation());
    // The attachers overlap from the first step, so the trailer hitches at once.
    if (trailer)
        engine::Instantiate(*trailer, Vector3(0.0f, 0.0f, kDemoTrailerZ),
                            engine::IdentityRotation());

    // Far down the road a zone brings the car back to the start.
    SceneObject* start = SceneObject::Create("TransportTarget");
    start->transform().SetPosition(Vector3(0.0f, 0.2f, 0.0f));
    SceneObject* zone = StaticBox("TransportZone", Vector3(0.0f, 1.0f, kTransportZoneZ),
                                  Vector3(20.0f, 2.0f, 2.0f), true);
    zone->AddComponent<VELK_TransportOnTrigger>()->transportToHere = &start->transform();

    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform().SetPositionAndRotation(Vector3(6.0f, 4.0f, -12.0f),
                                               engine::Euler(Vector3(12.0f, -20.0f, 0.0f)));
}

std::shared_ptr<engine::Template> WheelBlurDiscTemplate() {
    return std::make_shared<engine::Template>(engine::Template{"WheelBlur", &BuildWheelBlurDisc});
}

std::shared_ptr<engine::Template> PoliceCarTemplate() {
    return std::make_shared<engine::Template>(engine::Template{"PoliceCar", &BuildPoliceCar});
}

std::shared_ptr<engine::Template> TrailerTemplate() {
    return std::make_shared<engine::Template>(engine::Template{"Trailer", &BuildTrailer});
}

void RegisterAddonsDemo() {
    // The framework's wheel-blur disc belongs with the add-on content.
    if (auto settings = engine::Resources::Load<VELK_Settings>("VELK_Settings"))
        if (!settings->wheelBlur) settings->wheelBlur = WheelBlurDiscTemplate();
    engine::Resources::Register(std::string(kPoliceCarPath), PoliceCarTemplate());
    engine::Resources::Register(std::string(kTrailerPath), TrailerTemplate());
}

}  // namespace content
