#include "vehicle-framework/addons/VELK_TrailerAttacher.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "vehicle-framework/addons/VELK_TruckTrailer.h"
#include "vehicle-framework/core/VELK_VehicleAccess.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

VELK_TruckTrailer* VELK_TrailerAttacher::Trailer() {
    if (!_trailer) _trailer = GetComponentInParent<VELK_TruckTrailer>(true);
    return _trailer.Get();
}

void VELK_TrailerAttacher::OnTriggerEnter(engine::Collider& other) {
    auto* otherAttacher = other.GetComponent<VELK_TrailerAttacher>();
    VELK_TruckTrailer* trailer = otherAttacher ? otherAttacher->Trailer() : nullptr;
    if (!trailer) return;
    attachedTrailer = trailer;
    if (VELK_CarController* vehicle = VELK_VehicleAccess::ControllerInParents(*this))
        trailer->AttachTrailer(vehicle);
}

void VELK_TrailerAttacher::Reset() {
    const int layer = engine::Physics::NameToLayer("Ignore Raycast");
    if (layer >= 0) object().SetLayer(layer);
    transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, -2.75f));
    if (!trigger) trigger = GetComponent<engine::BoxCollider>();
    if (!trigger) trigger = object().AddComponent<engine::BoxCollider>();
    trigger->SetSize(engine::Vector3(0.1f, 1.0f, 0.1f));
    trigger->SetIsTrigger(true);
}

void VELK_TrailerAttacher::RegisterPart(VELK_CarController& carController) {
    if (VELK_OtherAddons* holder = VELK_OtherAddons::HolderFor(*this, carController))
        holder->_trailerAttacher = this;
}

void VELK_TrailerAttacher::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(_trailer);
    map.Remap(attachedTrailer);
    map.Remap(trigger);
}
