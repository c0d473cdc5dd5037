/*
 * Applies the forces and the mass centre that keep the vehicle settled. At start, and in each
 * physics step if the marker may move, the marker's world position is converted into the body's
 * frame. The step then adds downforce, air drag and rolling resistance from the controller's speed
 * and the direction of the body's own velocity, and last looks for a vehicle lying over. Without a
 * controller or a body nothing is applied.
 */
#include "vehicle-framework/vehicle/VELK_AeroDynamics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

using engine::Vector3;

engine::Transform* VELK_AeroDynamics::COM() {
    if (!_COM) {
        engine::Transform* marker = transform().Find("COM");
        if (!marker) {
            engine::SceneObject* created = engine::SceneObject::Create("COM");
            marker = &created->transform();
            marker->SetParent(&transform(), false);
            marker->SetLocalPosition(Vector3(0.0f, -0.3f, 0.0f));
        }
        _COM = marker;
    }
    return _COM.Get();
}

void VELK_AeroDynamics::SetCOM(engine::Transform* marker) {
    _COM = marker;
}

void VELK_AeroDynamics::Reload() {
    autoResetTimer = 0.0f;
}

void VELK_AeroDynamics::ApplyCenterOfMass() {
    VELK_CarController* car = CarController();
    engine::Rigidbody* rigid = car ? car->Rigid() : nullptr;
    if (!rigid) return;
    // The centre of mass lives in the body's frame, whatever the offset of this part's object.
    rigid->SetCenterOfMass(rigid->transform().InverseTransformPoint(COM()->Position()));
}

void VELK_AeroDynamics::OnStart() {
    ApplyCenterOfMass();
}

void VELK_AeroDynamics::OnPhysicsStep() {
    VELK_CarController* car = CarController();
    engine::Rigidbody* rigid = car ? car->Rigid() : nullptr;
    if (!rigid) return;

    if (dynamicCOM) ApplyCenterOfMass();

    const float speed = std::abs(car->speed);
    // Drag opposes the way the body actually moves: a car rolling backwards in a forward gear (or
    // forwards in reverse) is held back, not pushed.
    const float forwardVelocity = rigid->transform().InverseTransformDirection(rigid->velocity()).z;
    const float motion = forwardVelocity < 0.0f ? -1.0f : 1.0f;
    const Vector3 down(0.0f, -1.0f, 0.0f);
    const Vector3 back(0.0f, 0.0f, -1.0f);

    rigid->AddRelativeForce(down * downForce * speed, engine::ForceMode::Force);
    // Grows in proportion up to 180 km/h and stays flat beyond: with airResistance 10, 90 km/h
    // gives 10 * 50 * 0.5 = 250 N, and 180 or more gives 500 N.
    rigid->AddRelativeForce(back * airResistance * 50.0f * std::min(speed / 180.0f, 1.0f) * motion,
                            engine::ForceMode::Force);
    if (car->IsGrounded()) {
        // The min fades the force in over the first 1 km/h; motion is 1 even at rest, so without
        // it a standing car would be pushed backwards. At speed, half throttle leaves 10 * 0.5 *
        // 15 = 75 N.
        rigid->AddRelativeForce(back * wheelResistance * std::min(speed, 1.0f) *
                                    (1.0f - car->throttleInput_V) * 15.0f * motion,
                                engine::ForceMode::Force);
    }

    if (autoReset) CheckUpright(*car, *rigid);
}

void VELK_AeroDynamics::CheckUpright(VELK_CarController& car, engine::Rigidbody& rigid) {
    engine::Transform& vehicle = car.transform();
    const float roll = vehicle.EulerAngles().z;
    // Roll is read as 0 to 360, so 60 to 300 means leaning over 60 degrees to either side; 350 is
    // a lean of 10 and doesn't count.
    if (std::abs(car.speed) < 5.0f && !rigid.isKinematic() && roll > 60.0f && roll < 300.0f)
        autoResetTimer += engine::Time::DeltaTime();
    if (autoResetTimer > autoResetTime) {
        // Only the heading is kept; pitch and roll go to zero, and the lift of 3 gives the body
        // room to come upright.
        vehicle.SetPositionAndRotation(vehicle.Position() + Vector3(0.0f, 3.0f, 0.0f),
                                       engine::Euler(Vector3(0.0f, vehicle.EulerAngles().y, 0.0f)));
        autoResetTimer = 0.0f;
    }
}

void VELK_AeroDynamics::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(_COM);
}

void VELK_AeroDynamics::RegisterPart(VELK_CarController& carController) {
    carController._aero = this;
}

void VELK_AeroDynamics::ResetPart() {
    Reload();
}
