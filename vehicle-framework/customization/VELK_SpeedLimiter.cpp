#include "vehicle-framework/customization/VELK_SpeedLimiter.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

VELK_CarController* VehicleOf(engine::Collider& collider) {
    return collider.object().GetComponentInParent<VELK_CarController>(true);
}

}  // namespace

VELK_SpeedLimiter::Captured* VELK_SpeedLimiter::Find(const engine::Rigidbody& body) {
    std::erase_if(captured_, [](const Captured& c) { return !c.body; });
    auto it = std::find_if(captured_.begin(), captured_.end(),
                           [&](const Captured& c) { return c.body.Get() == &body; });
    return it == captured_.end() ? nullptr : &*it;
}

VELK_SpeedLimiter::Captured& VELK_SpeedLimiter::Capture(engine::Rigidbody& body) {
    if (Captured* known = Find(body)) return *known;
    if (defaultDrag == -1.0f) defaultDrag = body.drag;
    return captured_.emplace_back(Captured{&body, body.drag, 0});
}

void VELK_SpeedLimiter::OnTriggerEnter(engine::Collider& other) {
    VELK_CarController* vehicle = VehicleOf(other);
    engine::Rigidbody* body = vehicle ? vehicle->Rigid() : nullptr;
    if (body) ++Capture(*body).colliders;
}

void VELK_SpeedLimiter::OnTriggerStay(engine::Collider& other) {
    VELK_CarController* vehicle = VehicleOf(other);
    engine::Rigidbody* body = vehicle ? vehicle->Rigid() : nullptr;
    if (!body) return;
    Captured& entry = Capture(*body);
    entry.colliders = std::max(entry.colliders, 1);
    // Reversing gives a negative speed; damping below zero would push the car on.
    body->drag = std::max(0.0f, vehicle->speed * 0.02f);
}

void VELK_SpeedLimiter::OnTriggerExit(engine::Collider& other) {
    VELK_CarController* vehicle = VehicleOf(other);
    engine::Rigidbody* body = vehicle ? vehicle->Rigid() : nullptr;
    if (!body) return;
    Captured* entry = Find(*body);
    // A body never captured keeps what it has.
    if (!entry || --entry->colliders > 0) return;
    body->drag = entry->drag;
    std::erase_if(captured_, [body](const Captured& c) { return c.body.Get() == body; });
}
