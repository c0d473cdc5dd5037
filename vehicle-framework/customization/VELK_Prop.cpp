#include "vehicle-framework/customization/VELK_Prop.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

void VELK_Prop::OnCreate() {
    IgnoreWheelColliders();
}

void VELK_Prop::OnEnable() {
    SetLayer();
    if (auto* body = object().GetComponent<engine::Rigidbody>()) body->Sleep();
}

void VELK_Prop::Reset() {
    SetLayer();
    IgnoreWheelColliders();
}

void VELK_Prop::SetLayer() {
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    if (!settings || !settings->setLayers || settings->VELKPropLayer.empty()) return;
    const int layer = engine::Physics::NameToLayer(settings->VELKPropLayer);
    if (layer >= 0) object().SetLayer(layer);
}

void VELK_Prop::IgnoreWheelColliders() {
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    if (!settings) return;
    const int layer = engine::Physics::NameToLayer(settings->VELKWheelColliderLayer);
    if (layer < 0) return;
    for (engine::Collider* collider : object().GetComponentsInChildren<engine::Collider>(true))
        collider->excludeLayers |= 1u << layer;
}
