#include "vehicle-framework/vehicle/VELK_WheelCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

void VELK_WheelCamera::FixShake() {
    StartRoutine(FixShakeDelayed());
}

engine::Routine VELK_WheelCamera::FixShakeDelayed() {
    if (!GetComponent<engine::Rigidbody>()) co_return;
    co_await engine::NextPhysicsStep();
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->interpolation = engine::RigidbodyInterpolation::None;
    co_await engine::NextPhysicsStep();
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->interpolation = engine::RigidbodyInterpolation::Interpolate;
}
