#include "arcade-vehicle/LocalAxisTorqueController.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

void LocalAxisTorqueController::OnCreate() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void LocalAxisTorqueController::OnPhysicsStep() {
    engine::Rigidbody* body = rb.Get();
    if (!body) return;
    const engine::Vector3 up = transform().Up();
    if (engine::Input::GetKey(rotateLeftKey))
        body->AddTorque(up * -torqueAmount, engine::ForceMode::Acceleration);
    else if (engine::Input::GetKey(rotateRightKey))
        body->AddTorque(up * torqueAmount, engine::ForceMode::Acceleration);
}

void LocalAxisTorqueController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(rb);
}
