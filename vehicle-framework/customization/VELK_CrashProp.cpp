#include "vehicle-framework/customization/VELK_CrashProp.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"

void VELK_CrashProp::OnStart() {
    rigid = object().GetComponent<engine::Rigidbody>();
    engine::SceneObject* hinge = engine::SceneObject::Create("Hinge_" + object().Name());
    if (hingePoint)
        hinge->transform().SetPositionAndRotation(hingePoint->Position(), hingePoint->Rotation());
    auto* body = hinge->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    AttachHinge(*body);
}

void VELK_CrashProp::AttachHinge(engine::Rigidbody& hinge) {
    auto* joint = object().GetComponent<engine::ConfigurableJoint>();
    if (!joint) {
        engine::LogInfo(*this, fmt::format("Configurable Joint of the {} not found! Be sure this "
                                           "dravel has Configurable Joint "
                                           "with right config.",
                                           object().Name()));
        SetEnabled(false);
        return;
    }
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedBody = &hinge;
    joint->connectedAnchor = engine::Vector3(0.0f);
}

void VELK_CrashProp::OnPhysicsStep() {
    if (rigid) Push(*rigid, engine::Time::TimeSinceStart());
}

void VELK_CrashProp::Reset() {
    if (hingePoint) return;
    engine::SceneObject* point = engine::SceneObject::Create("Hinge Point");
    point->transform().SetParent(&transform(), false);
    point->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f),
                                                   engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    hingePoint = &point->transform();
}
