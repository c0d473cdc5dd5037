#include "vehicle-framework/vehicle/VELK_HoodCamera.h"

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_HoodCamera::OnStart() {
    CheckJoint();
}

void VELK_HoodCamera::CheckJoint() {
    auto* joint = GetComponent<engine::ConfigurableJoint>();
    if (!joint || joint->connectedBody) return;
    if (VELK_CarController* car = CarController()) {
        joint->connectedBody = car->Rigid();
        return;
    }
    engine::LogError(*this,
                     "Hood camera of the " + transform().Root().object().Name() +
                         " has configurable joint with no connected body! Disabling rigid and "
                         "joint of the camera.");
    engine::Destroy(joint);
    if (auto* body = GetComponent<engine::Rigidbody>()) engine::Destroy(body);
}

void VELK_HoodCamera::FixShake() {
    StartRoutine(FixShakeDelayed());
}

engine::Routine VELK_HoodCamera::FixShakeDelayed() {
    if (!GetComponent<engine::Rigidbody>()) co_return;
    co_await engine::NextPhysicsStep();
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->interpolation = engine::RigidbodyInterpolation::None;
}
