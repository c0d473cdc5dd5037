#include "arcade-vehicle/AngularVelocityReducer.h"

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Rigidbody.h"

void AngularVelocityReducer::DeclareMethods(engine::MethodTable& table) {
    table.Add("cancelAngularSpeed_local_X", &AngularVelocityReducer::cancelAngularSpeed_local_X);
    table.Add("cancelAngularSpeed_local_Y", &AngularVelocityReducer::cancelAngularSpeed_local_Y);
    table.Add("cancelAngularSpeed_local_Z", &AngularVelocityReducer::cancelAngularSpeed_local_Z);
}

void AngularVelocityReducer::OnStart() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

bool AngularVelocityReducer::HasBody() const {
    if (rb) return true;
    engine::LogError(*this, "Rigidbody not assigned or found!");
    return false;
}

void AngularVelocityReducer::CancelLocalAxisAngularSpeed(float percentage,
                                                         const engine::Vector3& axis) {
    if (!HasBody()) return;
    const engine::Vector3 spin = rb->angularVelocity();
    const engine::Vector3 about = engine::Project(spin, engine::Normalized(axis));
    rb->SetAngularVelocity(spin - engine::Clamp01(percentage) * about);
}

// The axes are read from the body only once it is known to be there.
void AngularVelocityReducer::cancelAngularSpeed_local_X(float amount) {
    if (HasBody()) CancelLocalAxisAngularSpeed(amount, rb->transform().Right());
}

void AngularVelocityReducer::cancelAngularSpeed_local_Y(float amount) {
    if (HasBody()) CancelLocalAxisAngularSpeed(amount, rb->transform().Up());
}

void AngularVelocityReducer::cancelAngularSpeed_local_Z(float amount) {
    if (HasBody()) CancelLocalAxisAngularSpeed(amount, rb->transform().Forward());
}

void AngularVelocityReducer::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(rb);
}
