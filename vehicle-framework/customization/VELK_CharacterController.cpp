#include "vehicle-framework/customization/VELK_CharacterController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_CharacterController::OnStart() {
    if (!animator) animator = object().GetComponentInChildren<engine::Animator>();
    carController = object().GetComponent<VELK_CarController>();
}

void VELK_CharacterController::OnFrame() {
    VELK_CarController* vehicle = carController.Get();
    if (!vehicle) return;
    const float dt = engine::Time::DeltaTime();
    steerInput = engine::Lerp(steerInput, vehicle->steerInput_V, std::clamp(dt * 5.0f, 0.0f, 1.0f));
    if (engine::Rigidbody* body = vehicle->Rigid())
        directionInput = transform().InverseTransformDirection(body->velocity()).z;
    impactInput = std::clamp(impactInput - 5.0f * dt, 0.0f, 1.0f);
    // Between -2 and -1 m/s the pose holds, so it does not flicker at a standstill.
    if (directionInput <= -2.0f) reversing = true;
    if (directionInput > -1.0f) reversing = false;
    gearInput = vehicle->shiftingNow ? 1.0f : std::clamp(gearInput - 5.0f * dt, 0.0f, 1.0f);

    if (engine::Animator* a = animator.Get()) {
        a->SetBool(driverReversingParameter, reversing);
        a->SetBool(driverDangerParameter, impactInput > 0.5f);
        a->SetBool(driverShiftingGearParameter, gearInput > 0.5f);
        a->SetFloat(driverSteeringParameter, steerInput);
    }
}

void VELK_CharacterController::OnContactBegin(const engine::Contact& contact) {
    if (glm::length(contact.relativeVelocity) >= 2.5f) impactInput = 1.0f;
}
