#include "vehicle-framework/addons/VELK_WheelBlur.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

constexpr const char* kIntensity = "_BlurIntensity";

void SetIntensity(engine::MeshRenderer& renderer, float value) {
    if (std::shared_ptr<engine::Material> material = renderer.material())
        material->SetFloat(kIntensity, value);
}

}  // namespace

void VELK_WheelBlur::DestroyRenderers() {
    for (engine::Transform* child : transform().Children()) engine::Destroy(&child->object());
}

void VELK_WheelBlur::CreateRenderers() {
    DestroyRenderers();
    wheelBlurRenderers.clear();
    blurIntensity.clear();
    VELK_CarController* car = CarController();
    if (!car) return;
    std::vector<VELK_WheelCollider*> wheels =
        car->GetComponentsInChildren<VELK_WheelCollider>(true);
    if (wheels.empty()) return;
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    if (!settings || !settings->wheelBlur) {
        engine::LogError(
            *this,
            fmt::format("{}: the settings hold no wheel blur disc, no disc is made.", name()));
        return;
    }
    wheelBlurRenderers.resize(wheels.size());
    blurIntensity.assign(wheels.size(), 0.0f);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        Wheel& entry = wheelBlurRenderers[i];
        engine::SceneObject* disc = engine::Instantiate(*settings->wheelBlur, &transform());
        disc->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f),
                                                      engine::IdentityRotation());
        entry.blurredWheel = disc->GetComponentInChildren<engine::MeshRenderer>(true);
        entry.wheelCollider = wheels[i];
        if (targetMaterial && entry.blurredWheel)
            entry.blurredWheel->SetSharedMaterial(targetMaterial);
    }
}

// A wheel part without a model has nothing to carry a disc: it is skipped.
bool VELK_WheelBlur::Usable(const Wheel& entry) const {
    const engine::MeshRenderer* renderer = entry.blurredWheel.Get();
    VELK_WheelCollider* wheel = entry.wheelCollider.Get();
    return renderer && renderer->transform().Parent() && wheel && wheel->wheelModel &&
           wheel->WheelCollider();
}

void VELK_WheelBlur::PlaceDisc(Wheel& entry) {
    VELK_CarController* car = CarController();
    if (!car) return;
    engine::MeshRenderer& renderer = *entry.blurredWheel;
    VELK_WheelCollider& wheel = *entry.wheelCollider;
    engine::Transform& holder = *renderer.transform().Parent();
    const engine::Transform& vehicle = car->transform();

    holder.SetPositionAndRotation(
        wheel.wheelModel->Position(),
        vehicle.Rotation() *
            engine::Euler(engine::Vector3(entry.wheelRPM * rotationSpeed,
                                          wheel.WheelCollider()->steerAngle, 0.0f)));
    const bool right = holder.LocalPosition().x > 0.0f;
    holder.SetLocalPosition(holder.LocalPosition() + (right ? offset : -offset));
    holder.RotateAround(holder.Position(), vehicle.Forward(), right ? wheel.camber : -wheel.camber);
    renderer.transform().SetLocalRotation(engine::Euler(
        right ? engine::Vector3(0.0f, 180.0f, 90.0f) : engine::Vector3(0.0f, 0.0f, 90.0f)));
    renderer.transform().SetLocalScale(engine::Vector3(scale));
}

void VELK_WheelBlur::OnStart() {
    CreateRenderers();
}

void VELK_WheelBlur::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    const float factor = engine::Clamp(dt * smoothness, 0.0f, 1.0f);
    for (std::size_t i = 0; i < wheelBlurRenderers.size(); ++i) {
        Wheel& entry = wheelBlurRenderers[i];
        if (!Usable(entry)) continue;
        const float rpm = entry.wheelCollider->WheelCollider()->rpm();
        entry.wheelRPM += dt * rpm * 6.0f / 5.0f;
        if (i < blurIntensity.size()) {
            blurIntensity[i] = engine::Lerp(blurIntensity[i], std::abs(rpm) / 2000.0f, factor);
            SetIntensity(*entry.blurredWheel, blurIntensity[i]);
        }
        PlaceDisc(entry);
    }
}

void VELK_WheelBlur::Reload() {
    for (Wheel& entry : wheelBlurRenderers) {
        if (!Usable(entry)) continue;
        entry.wheelRPM = 0.0f;
        SetIntensity(*entry.blurredWheel, 0.0f);
        PlaceDisc(entry);
    }
}

void VELK_WheelBlur::RegisterPart(VELK_CarController& carController) {
    if (VELK_OtherAddons* holder = VELK_OtherAddons::HolderFor(*this, carController))
        holder->_wheelBlur = this;
}

void VELK_WheelBlur::ResetPart() {
    Reload();
}

void VELK_WheelBlur::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    for (Wheel& entry : wheelBlurRenderers) {
        map.Remap(entry.blurredWheel);
        map.Remap(entry.wheelCollider);
    }
}
