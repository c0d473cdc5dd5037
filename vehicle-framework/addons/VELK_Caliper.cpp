#include "vehicle-framework/addons/VELK_Caliper.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

void VELK_Caliper::OnCreate() {
    VELK_WheelCollider* wheel = wheelCollider.Get();
    if (!wheel) {
        engine::LogError(
            *this, fmt::format("WheelCollider is not selected for this caliper named {}", name()));
        SetEnabled(false);
        return;
    }
    engine::SceneObject* pivot = engine::SceneObject::Create("Pivot_" + name());
    engine::Transform& wheelObject =
        wheel->WheelCollider() ? wheel->WheelCollider()->transform() : wheel->transform();
    pivot->transform().SetParent(&wheelObject, false);
    pivot->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f),
                                                   engine::IdentityRotation());
    transform().SetParent(&pivot->transform(), true);
    newPivot = pivot;
    defLocalRotation = pivot->transform().LocalRotation();
}

void VELK_Caliper::OnAfterFrame() {
    VELK_WheelCollider* wheel = wheelCollider.Get();
    engine::SceneObject* pivot = newPivot.Get();
    if (!wheel || !pivot || !wheel->wheelModel) return;
    engine::WheelCollider* collider = wheel->WheelCollider();
    if (!collider) return;
    const float side = wheel->transform().LocalPosition().x < 0.0f ? -1.0f : 1.0f;
    engine::Transform& t = pivot->transform();
    t.SetPosition(wheel->wheelModel->Position());
    t.Translate(engine::Vector3(0.0f, 1.0f, 0.0f) * (collider->suspensionDistance * 0.5f),
                engine::Space::Self);
    t.SetLocalRotation(defLocalRotation *
                       engine::Euler(engine::Vector3(side * wheel->caster, collider->steerAngle,
                                                     side * wheel->camber)));
}

void VELK_Caliper::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(wheelCollider);
    map.Remap(newPivot);
}
