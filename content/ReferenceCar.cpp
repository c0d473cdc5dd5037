#include "content/ReferenceCar.h"

#include <string>

#include "content/SceneParts.h"
#include "content/VehicleDamage.h"
#include "content/VehicleLightsAndSound.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle-framework/addons/VELK_DetachablePart.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Clutch.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float kMass = 1400.0f;
constexpr float kWheelRadius = 0.31f;
constexpr float kWheelWidth = 0.21f;
constexpr float kTravel = 0.2f;
constexpr float kTrackHalf = 0.78f;
constexpr float kAxleZ = 1.35f;
// The top of the wheel's travel: the wheel rests half way down it, touching y = 0.
constexpr float kWheelOriginY = kWheelRadius + kTravel * 0.5f;

void Solid(SceneObject& parent, const std::string& name, Vector3 centre, Vector3 size) {
    Child(parent, name, centre)->AddComponent<engine::BoxCollider>()->SetSize(size);
}

// A 16 inch tyre on a mid-size car: springs of 1.2 Hz at the heavy front and 1.5 Hz at the rear,
// damped about half critical.
engine::WheelCollider* Wheel(SceneObject& axle, const std::string& name, Vector3 position) {
    SceneObject* object = Child(axle, name, position);
    auto* wheel = object->AddComponent<engine::WheelCollider>();
    wheel->radius = kWheelRadius;
    wheel->mass = 18.0f;
    wheel->wheelDampingRate = 0.25f;
    wheel->suspensionDistance = kTravel;
    wheel->forceAppPointDistance = 0.15f;
    wheel->suspensionSpring = {25000.0f, 3200.0f, 0.5f};
    wheel->forwardFriction = {0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    wheel->sidewaysFriction = {0.35f, 1.0f, 0.5f, 0.75f, 1.0f};
    return wheel;
}

// The bonnet hangs on the body by a joint hinged at its rear edge: locked while it holds, free to
// swing up to its stop once hits loosen it, torn off when they break it. The joint is put back
// whenever it drifts, so driving never shakes it.
void AddBonnet(SceneObject& root, const std::shared_ptr<engine::Material>& paint, float rear) {
    constexpr float kFront = 2.25f;
    const Vector3 size(1.72f, 0.05f, kFront - rear);
    SceneObject* hood = Child(root, "Hood", Vector3(0.0f, 0.875f, (kFront + rear) * 0.5f));
    Show(*hood, engine::MeshBuilder::Box(size), paint);
    auto* body = hood->AddComponent<engine::Rigidbody>();
    // A light alloy panel: the brakes are sized to the car's body alone.
    body->SetMass(5.0f);
    body->drag = 0.0f;
    body->angularDrag = 0.05f;
    hood->AddComponent<engine::BoxCollider>()->SetSize(size);
    auto* joint = hood->AddComponent<engine::ConfigurableJoint>();
    joint->connectedBody = root.GetComponent<engine::Rigidbody>();
    joint->anchor = Vector3(0.0f, 0.0f, -size.z * 0.5f);
    joint->axis = Vector3(1.0f, 0.0f, 0.0f);
    joint->xMotion = joint->yMotion = joint->zMotion = engine::ConfigurableJointMotion::Locked;
    joint->angularXMotion = engine::ConfigurableJointMotion::Limited;
    joint->angularYMotion = joint->angularZMotion = engine::ConfigurableJointMotion::Locked;
    joint->lowAngularXLimit.limit = -50.0f;
    joint->highAngularXLimit.limit = 0.0f;
    joint->projectionMode = engine::JointProjectionMode::PositionAndRotation;
    joint->projectionDistance = 0.01f;
    joint->projectionAngle = 1.0f;
    auto* part = hood->AddComponent<VELK_DetachablePart>();
    part->partType = VELK_DetachablePart::DetachablePartType::Hood;
}

// The shape of the glasshouse over the body's belt line, per style: where its foot and its roof
// begin and end along the car, and the roof's height.
struct Glasshouse {
    float footRear, footFront, roofRear, roofFront, roofY;
};

Glasshouse GlassFor(BodyStyle style) {
    switch (style) {
        case BodyStyle::Hatch:
            return {-2.22f, 1.0f, -1.25f, 0.3f, 1.32f};
        case BodyStyle::Coupe:
            return {-1.3f, 0.95f, -0.65f, 0.15f, 1.14f};
        case BodyStyle::Estate:
            return {-2.22f, 1.05f, -2.15f, 0.3f, 1.26f};
        case BodyStyle::Saloon:
            break;
    }
    return {-1.45f, 1.05f, -0.95f, 0.3f, 1.24f};
}

// The visible car round the colliders: a painted belt ("Body") with lower panels that leave the
// wheel arches open, the glasshouse in dark glass under a painted roof ("Cabin"), bumpers, grille,
// mirrors and, by style, a boot lid, a spoiler or roof rails; the bonnet is a detachable part.
// Body and Cabin are the boxes the damage part re-cuts into dents.
void BuildBody(SceneObject& root, SceneObject& model, BodyStyle style,
               const std::shared_ptr<engine::Material>& paint) {
    constexpr float kBelt = 0.85f;
    const engine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const engine::Color glass(0.04f, 0.06f, 0.08f, 1.0f);
    const engine::Color black(0.03f, 0.03f, 0.03f, 1.0f);
    const engine::Color plastic(0.1f, 0.1f, 0.11f, 1.0f);
    const Glasshouse g = GlassFor(style);

    Show(*Child(model, "Body", Vector3(0.0f, 0.65f, 0.0f)),
         engine::MeshBuilder::Box(Vector3(1.8f, 0.4f, 4.6f)), paint);
    const float roofLength = g.roofFront - g.roofRear;
    Show(*Child(model, "Cabin", Vector3(0.0f, g.roofY + 0.03f, (g.roofFront + g.roofRear) * 0.5f)),
         engine::MeshBuilder::Box(Vector3(1.5f, 0.06f, roofLength)), paint);

    // Painted panels, white so the paint's colour shows as it is.
    MeshKit panels;
    const float lowY = 0.335f;
    const Vector3 apron(1.78f, 0.23f, 0.45f);
    panels.Box(Vector3(0.0f, lowY, 1.975f), apron, white);
    panels.Box(Vector3(0.0f, lowY, -1.975f), apron, white);
    panels.Box(Vector3(0.0f, lowY, 0.0f), Vector3(1.78f, 0.23f, 1.9f), white);
    const float pillarZ = style == BodyStyle::Coupe ? -0.25f : -0.35f;
    panels.Box(Vector3(0.0f, (kBelt + g.roofY) * 0.5f, pillarZ),
               Vector3(1.6f, g.roofY - kBelt, 0.08f), white);
    for (float side : {-1.0f, 1.0f})
        panels.Box(Vector3(side * 0.97f, 0.98f, g.footFront - 0.3f), Vector3(0.16f, 0.1f, 0.12f),
                   white);
    if (style == BodyStyle::Saloon || style == BodyStyle::Coupe) {
        const float bootFront = g.footRear;
        panels.Box(Vector3(0.0f, kBelt + 0.02f, (bootFront - 2.25f) * 0.5f),
                   Vector3(1.72f, 0.04f, bootFront + 2.25f), white);
    }
    Show(*Child(model, "Panels"), panels.Build("Panels"), paint);

    // Glass, rubber and plastic in one mesh.
    MeshKit trim;
    trim.Prism(
        {{g.footRear, kBelt}, {g.roofRear, g.roofY}, {g.roofFront, g.roofY}, {g.footFront, kBelt}},
        -0.79f, 0.79f, glass);
    for (float z : {kAxleZ, -kAxleZ})
        trim.Box(Vector3(0.0f, 0.5f, z), Vector3(1.5f, 0.5f, 0.8f), black);
    // Bumpers, grille and plate end where the body does (like the lamps, grille and plate stand
    // half a millimetre proud), so the car measures as its body.
    for (float z : {2.245f, -2.245f})
        trim.Box(Vector3(0.0f, 0.33f, z), Vector3(1.84f, 0.18f, 0.11f), plastic);
    trim.Box(Vector3(0.0f, 0.6f, 2.28f), Vector3(0.46f, 0.14f, 0.041f), black);
    trim.Box(Vector3(0.0f, 0.36f, -2.28f), Vector3(0.52f, 0.12f, 0.041f),
             engine::Color(0.85f, 0.85f, 0.8f, 1.0f));
    if (style == BodyStyle::Coupe) {
        trim.Box(Vector3(0.0f, 1.0f, -2.1f), Vector3(1.6f, 0.04f, 0.28f), black);
        for (float side : {-0.6f, 0.6f})
            trim.Box(Vector3(side, 0.93f, -2.1f), Vector3(0.05f, 0.12f, 0.08f), black);
    }
    if (style == BodyStyle::Estate) {
        for (float side : {-0.65f, 0.65f})
            trim.Box(Vector3(side, g.roofY + 0.09f, (g.roofFront + g.roofRear) * 0.5f),
                     Vector3(0.05f, 0.05f, roofLength - 0.1f), black);
    }
    Show(*Child(model, "Trim"), trim.Build("Trim"), VertexColours());

    AddBonnet(root, paint, g.footFront);
}

SceneObject* Build(BodyStyle style) {
    SceneObject* root = SceneObject::Create("ReferenceCar");
    auto* car = root->AddComponent<VELK_CarController>();
    engine::Rigidbody* rigid = car->Rigid();
    rigid->SetMass(kMass);
    // Rolling and air resistance until the aerodynamics part takes the air.
    rigid->drag = 0.01f;
    rigid->angularDrag = 0.1f;

    // Colliders first: the body's shape and centre of mass come from them.
    SceneObject* colliders = Child(*root, "Colliders");
    Solid(*colliders, "Body", Vector3(0.0f, 0.55f, 0.0f), Vector3(1.8f, 0.7f, 4.6f));
    Solid(*colliders, "Cabin", Vector3(0.0f, 1.15f, -0.2f), Vector3(1.6f, 0.5f, 2.5f));
    // Engine in front: 65% of the weight on the front axle, the centre of mass at a saloon's
    // height.
    rigid->SetCenterOfMass(Vector3(0.0f, 0.55f, 0.4f));

    auto paint = std::make_shared<engine::Material>("ReferenceCar_Paint");
    paint->SetColor(engine::Color(0.55f, 0.05f, 0.05f, 1.0f));
    auto rubber = std::make_shared<engine::Material>("ReferenceCar_Tyre");
    rubber->SetColor(engine::Color(0.05f, 0.05f, 0.05f, 1.0f));
    SceneObject* model = Child(*root, "Model");
    BuildBody(*root, *model, style, paint);
    auto tyre = engine::MeshBuilder::Cylinder(kWheelRadius, kWheelWidth, 16);
    auto wheelModel = [&](const std::string& name, float x, float z) {
        SceneObject* w = Child(*model, name, Vector3(x, kWheelRadius, z));
        Show(*w, tyre, rubber);
        return &w->transform();
    };

    auto* enginePart = Child(*root, "Engine")->AddComponent<VELK_Engine>();
    enginePart->minEngineRPM = 800.0f;
    enginePart->maxEngineRPM = 7000.0f;
    enginePart->maximumTorqueAsNM = 230.0f;
    enginePart->maxTorqueAtRPM = 4300.0f;
    enginePart->autoCreateNMCurve = false;
    enginePart->NMCurve = std::make_shared<engine::AnimationCurve>(
        std::initializer_list<engine::Keyframe>{{800.0f, 0.55f},
                                                {1500.0f, 0.7f},
                                                {2500.0f, 0.88f},
                                                {4300.0f, 1.0f},
                                                {6000.0f, 0.9f},
                                                {7000.0f, 0.72f}});

    auto* clutch = Child(*root, "Clutch")->AddComponent<VELK_Clutch>();
    auto* gearbox = Child(*root, "Gearbox")->AddComponent<VELK_Gearbox>();
    gearbox->gearRatios = {3.5f, 2.1f, 1.45f, 1.1f, 0.9f, 0.78f};
    gearbox->transmissionType = VELK_Gearbox::TransmissionType::Automatic;
    auto* differential = Child(*root, "Differential")->AddComponent<VELK_Differential>();
    differential->finalDriveRatio = 4.0f;
    differential->differentialType = VELK_Differential::DifferentialType::Limited;

    enginePart->outputEvent.Add(clutch, "ReceiveOutput");
    clutch->outputEvent.Add(gearbox, "ReceiveOutput");
    gearbox->outputEvent.Add(differential, "ReceiveOutput");

    // Axles sit on the vehicle's origin so their wheels' local positions tell front from rear
    // and left from right.
    SceneObject* axlesObject = Child(*root, "Axles");
    axlesObject->AddComponent<VELK_Axles>();
    auto makeAxle = [&](const std::string& name, float z, const char* left, const char* right) {
        SceneObject* object = Child(*axlesObject, name);
        auto* axle = object->AddComponent<VELK_Axle>();
        engine::WheelCollider* l =
            Wheel(*object, "WheelCollider_L", Vector3(-kTrackHalf, kWheelOriginY, z));
        engine::WheelCollider* r =
            Wheel(*object, "WheelCollider_R", Vector3(kTrackHalf, kWheelOriginY, z));
        auto* leftPart = l->object().AddComponent<VELK_WheelCollider>();
        auto* rightPart = r->object().AddComponent<VELK_WheelCollider>();
        leftPart->wheelModel = wheelModel(left, -kTrackHalf, z);
        rightPart->wheelModel = wheelModel(right, kTrackHalf, z);
        axle->leftWheelCollider = leftPart;
        axle->rightWheelCollider = rightPart;
        axle->leftWheelModel = leftPart->wheelModel.Get();
        axle->rightWheelModel = rightPart->wheelModel.Get();
        return axle;
    };
    VELK_Axle* front = makeAxle("VELK_Axle_Front", kAxleZ, "Wheel_FL", "Wheel_FR");
    front->isPower = true;
    front->isSteer = true;
    front->isBrake = true;
    front->maxSteerAngle = 35.0f;
    // Brakes sized to the tyres: at full pedal the front brakes hold a little less than the front
    // tyres once the weight has come forward, but more before it has, so they lock without
    // anti-lock and settle near the tyres' peak with it; the light rear stays short of locking.
    // The bars give a road car's roll, the front's the stiffer.
    front->maxBrakeTorque = 4100.0f;
    front->antirollForce = 1500.0f;
    VELK_Axle* rear = makeAxle("VELK_Axle_Rear", -kAxleZ, "Wheel_RL", "Wheel_RR");
    rear->isBrake = true;
    rear->isHandbrake = true;
    rear->brakeMultiplier = 0.34f;
    rear->maxBrakeTorque = 3000.0f;
    rear->antirollForce = 1000.0f;
    differential->connectedAxle = front;
    AddLightsAndSound(*root);
    AddDamageAndParticles(*root);
    return root;
}

}  // namespace

std::shared_ptr<engine::Template> ReferenceCarTemplate(BodyStyle style) {
    return std::make_shared<engine::Template>(
        engine::Template{"ReferenceCar", [style] { return Build(style); }});
}

}  // namespace content
