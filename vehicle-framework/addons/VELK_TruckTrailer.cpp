#include "vehicle-framework/addons/VELK_TruckTrailer.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/addons/VELK_TrailerAttacher.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_VehicleAccess.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

constexpr float kUnhitchedBrakeTorque = 5000.0f;

// The scene's player camera when it eases onto new targets; none otherwise.
VELK_Camera* FocusingCamera() {
    VELK_SceneManager* manager = VELK_SceneManager::Existing();
    VELK_Camera* camera = manager ? manager->activePlayerCamera.Get() : nullptr;
    return camera && camera->TPSAutoFocus ? camera : nullptr;
}

}  // namespace

void VELK_TruckTrailer::TrailerWheel::Torque(float torque) {
    if (engine::WheelCollider* c = wheelCollider.Get()) c->motorTorque = torque;
}

void VELK_TruckTrailer::TrailerWheel::Brake(float torque) {
    if (engine::WheelCollider* c = wheelCollider.Get()) c->brakeTorque = torque;
}

void VELK_TruckTrailer::JointRestrictions::Get(const engine::ConfigurableJoint& j) {
    motionX = j.xMotion;
    motionY = j.yMotion;
    motionZ = j.zMotion;
    angularMotionX = j.angularXMotion;
    angularMotionY = j.angularYMotion;
    angularMotionZ = j.angularZMotion;
}

void VELK_TruckTrailer::JointRestrictions::Set(engine::ConfigurableJoint& j) const {
    j.xMotion = motionX;
    j.yMotion = motionY;
    j.zMotion = motionZ;
    j.angularXMotion = angularMotionX;
    j.angularYMotion = angularMotionY;
    j.angularZMotion = angularMotionZ;
}

void VELK_TruckTrailer::JointRestrictions::Reset(engine::ConfigurableJoint& j) {
    using engine::ConfigurableJointMotion;
    j.xMotion = j.yMotion = j.zMotion = ConfigurableJointMotion::Free;
    j.angularXMotion = j.angularYMotion = j.angularZMotion = ConfigurableJointMotion::Free;
}

void VELK_TruckTrailer::OnStart() {
    rigid = GetComponent<engine::Rigidbody>();
    joint = GetComponent<engine::ConfigurableJoint>();
    if (engine::ConfigurableJoint* j = joint.Get()) jointRestrictions.Get(*j);
    if (engine::Rigidbody* body = rigid.Get())
        body->interpolation = engine::RigidbodyInterpolation::Interpolate;
    engine::Rigidbody* connected = joint ? joint->connectedBody.Get() : nullptr;
    // A joint held by something that is no vehicle tows nothing: the trailer starts unhitched.
    VELK_CarController* vehicle =
        connected ? VELK_VehicleAccess::ControllerOn(connected->object()) : nullptr;
    if (vehicle)
        AttachTrailer(vehicle);
    else
        Unhitch();
}

void VELK_TruckTrailer::Unhitch() {
    carController = nullptr;
    if (engine::ConfigurableJoint* j = joint.Get()) {
        j->connectedBody = nullptr;
        JointRestrictions::Reset(*j);
    }
}

void VELK_TruckTrailer::AttachTrailer(VELK_CarController* vehicle) {
    if (timer > 0.0f || !vehicle) return;
    carController = VELK_VehicleAccess::RefTo(vehicle);
    timer = 1.0f;
    if (engine::ConfigurableJoint* j = joint.Get()) {
        j->connectedBody = vehicle->Rigid();
        jointRestrictions.Set(*j);
    }
    if (engine::SceneObject* l = legs.Get()) l->SetActive(false);
    if (engine::Rigidbody* body = rigid.Get()) body->SetIsKinematic(false);
    if (VELK_Camera* camera = FocusingCamera())
        camera->StartRoutine(camera->AutoFocus(transform(), vehicle->transform()));
}

void VELK_TruckTrailer::DetachTrailer() {
    Unhitch();
    timer = 1.0f;
    if (engine::SceneObject* l = legs.Get()) l->SetActive(true);
    if (VELK_Camera* camera = FocusingCamera()) camera->StartRoutine(camera->AutoFocus());
}

void VELK_TruckTrailer::OnFrame() {
    if (engine::Rigidbody* body = rigid.Get())
        isSleeping =
            glm::length(body->velocity()) < 0.01f && glm::length(body->angularVelocity()) < 0.01f;
    if (timer > 0.0f) timer -= engine::Time::DeltaTime();
    timer = engine::Clamp(timer, 0.0f, 1.0f);
    WheelAlign();
}

void VELK_TruckTrailer::WheelAlign() {
    if (isSleeping) return;
    for (TrailerWheel& wheel : trailerWheels) {
        engine::Transform* model = wheel.wheelModel.Get();
        if (!model) {
            engine::LogError(
                *this,
                fmt::format("{} wheel of the {} is missing wheel model. This wheel is disabled",
                            name(), name()));
            SetEnabled(false);
            return;
        }
        engine::WheelCollider* collider = wheel.wheelCollider.Get();
        if (!collider) continue;
        engine::Vector3 position;
        engine::Quaternion rotation;
        collider->GetWorldPose(position, rotation);
        model->SetPositionAndRotation(position, rotation);
    }
}

void VELK_TruckTrailer::OnPhysicsStep() {
    engine::ConfigurableJoint* j = joint.Get();
    attached = j && j->connectedBody;
    engine::Rigidbody* body = rigid.Get();
    if (body && COM) {
        const engine::Vector3 centre = transform().InverseTransformPoint(COM->Position());
        if (glm::distance(centre, body->centerOfMass()) > 1e-6f) body->SetCenterOfMass(centre);
    }
    VELK_CarController* vehicle = carController.Get();
    if (!vehicle) return;
    for (TrailerWheel& wheel : trailerWheels) {
        wheel.Torque(attached ? vehicle->throttleInput_V : 0.0f);
        wheel.Brake(attached ? 0.0f : kUnhitchedBrakeTorque);
    }
}

void VELK_TruckTrailer::RemapReferences(const engine::ReferenceMap& map) {
    VELK_VehicleAccess::Remap(map, carController);
    map.Remap(rigid);
    map.Remap(joint);
    for (TrailerWheel& wheel : trailerWheels) {
        map.Remap(wheel.wheelCollider);
        map.Remap(wheel.wheelModel);
    }
    map.Remap(COM);
    map.Remap(legs);
    map.Remap(attacher);
}

void VELK_TruckTrailer::Reset() {
    auto child = [this](const char* name) {
        if (engine::Transform* found = transform().Find(name)) return found;
        engine::SceneObject* object = engine::SceneObject::Create(name);
        engine::Transform& t = object->transform();
        t.SetParent(&transform(), false);
        t.SetLocalPositionAndRotation(engine::Vector3(0.0f), engine::IdentityRotation());
        t.SetLocalScale(engine::Vector3(1.0f));
        return &t;
    };
    engine::Transform* com = child("COM");
    if (!COM) COM = com;
    child("Wheel Models");
    child("Wheel Colliders");
    if (attacher) return;
    engine::SceneObject* object = engine::SceneObject::Create("VELK_TrailerAttacher");
    object->transform().SetParent(&transform(), false);
    attacher = object->AddComponent<VELK_TrailerAttacher>();
    attacher->Reset();
    // The trailer's hitch is ahead of it, facing the towing vehicle's.
    object->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, 2.75f));
}
