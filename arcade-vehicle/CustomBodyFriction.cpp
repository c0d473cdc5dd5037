#include "arcade-vehicle/CustomBodyFriction.h"

#include "arcade-vehicle/MarvekVehicleController.h"
#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsMaterial.h"

namespace Tevrin {

namespace {
constexpr const char* kReset = "resetFrictionMatProperties";
}

void CustomBodyFriction::DeclareMethods(engine::MethodTable& table) {
    table.Add(kReset, &CustomBodyFriction::resetFrictionMatProperties);
}

void CustomBodyFriction::OnStart() {
    bodyFrictionMaterial = std::make_shared<engine::PhysicsMaterial>();
    bodyFrictionMaterial->name = "BodyFriction";
    bodyFrictionMaterial->staticFriction = LowerBodyFriction;
    bodyFrictionMaterial->dynamicFriction = LowerBodyFriction;
    bodyFrictionMaterial->bounciness = 0.0f;
    bodyFrictionMaterial->frictionCombine = engine::PhysicsMaterialCombine::Minimum;
    bodyFrictionMaterial->bounceCombine = engine::PhysicsMaterialCombine::Minimum;
    if (engine::Collider* collider = bodyCollider.Get())
        collider->sharedMaterial = bodyFrictionMaterial;
    else
        engine::LogError(*this, "BodyFriction: bodyCollider is Null");

    if (Tevrin::MarvekVehicleController* controller = MarvekVehicleController.Get()) {
        engine::Binding& landed = controller->VehicleEvents.OnGrounded;
        bool bound = false;
        for (const auto& entry : landed.Entries())
            bound = bound || (entry.target.Get() == this && entry.method == kReset);
        if (!bound) landed.Add(this, kReset);
    }
}

void CustomBodyFriction::OnContactBegin(const engine::Contact& contact) {
    if (contact.contacts.empty() || !bodyFrictionMaterial) return;
    const engine::Vector3 local = transform().InverseTransformPoint(contact.contacts[0].point);
    const Tevrin::MarvekVehicleController* controller = MarvekVehicleController.Get();
    const bool grounded = controller && controller->vehicleIsGrounded;
    SetFriction(grounded || local.y < 0.0f ? LowerBodyFriction : UpperBodyFriction);
}

void CustomBodyFriction::OnContactEnd(const engine::Contact&) {
    resetFrictionMatProperties();
}

void CustomBodyFriction::resetFrictionMatProperties() {
    SetFriction(LowerBodyFriction);
}

void CustomBodyFriction::SetFriction(float friction) {
    if (!bodyFrictionMaterial) return;
    bodyFrictionMaterial->staticFriction = friction;
    bodyFrictionMaterial->dynamicFriction = friction;
}

void CustomBodyFriction::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(MarvekVehicleController);
    map.Remap(bodyCollider);
}

}  // namespace Tevrin
