#include "vehicle-framework/addons/VELK_Visual_Dashboard.h"

#include <fmt/format.h>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

namespace {

engine::Vector3 Axis(int which) {
    switch (which) {
        case 0:
            return engine::Vector3(1.0f, 0.0f, 0.0f);
        case 1:
            return engine::Vector3(0.0f, 1.0f, 0.0f);
        default:
            return engine::Vector3(0.0f, 0.0f, 1.0f);
    }
}

bool Unset(const engine::Quaternion& q) {
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f;
}

}  // namespace

void VELK_Visual_Dashboard::RPMDial::Init() {
    if (engine::SceneObject* object = dial.Get())
        dialOrgRotation = object->transform().LocalRotation();
}

void VELK_Visual_Dashboard::RPMDial::Update(float value) {
    engine::SceneObject* object = dial.Get();
    if (!object) return;
    object->transform().SetLocalRotation(
        dialOrgRotation *
        engine::AngleAxis(-(multiplier * value), Axis(static_cast<int>(rotateAround))));
    if (engine::Text* label = text.Get()) label->text = fmt::format("{:.0f}", value);
}

void VELK_Visual_Dashboard::InteriorLight::Init() {
    if (engine::Light* light = lightSource.Get()) light->renderMode = renderMode;
}

void VELK_Visual_Dashboard::InteriorLight::Update(bool state) {
    engine::Light* light = lightSource.Get();
    if (!light) return;
    if (!light->enabled()) light->SetEnabled(true);
    light->intensity = state ? intensity : 0.0f;
}

void VELK_Visual_Dashboard::OnStart() {
    rPMDial.Init();
    speedDial.Init();
    for (InteriorLight& light : interiorLights) light.Init();
}

void VELK_Visual_Dashboard::OnFrame() {
    SteeringWheel();
    Dials();
    Lights();
}

void VELK_Visual_Dashboard::SteeringWheel() {
    engine::Transform* wheel = steeringWheel.Get();
    VELK_CarController* car = CarController();
    if (!wheel || !car) return;
    if (!restTaken_) {
        if (Unset(orgSteeringWheelRot)) orgSteeringWheelRot = wheel->LocalRotation();
        restTaken_ = true;
    }
    const engine::Quaternion target =
        orgSteeringWheelRot * engine::AngleAxis(car->steerAngle * steeringAngleMultiplier,
                                                -Axis(static_cast<int>(steeringWheelRotateAround)));
    wheel->SetLocalRotation(engine::Slerp(
        wheel->LocalRotation(), target, engine::Time::DeltaTime() * steeringAngleSmoother * 3.0f));
}

void VELK_Visual_Dashboard::Dials() {
    VELK_CarController* car = CarController();
    if (!car) return;
    rPMDial.Update(car->engineRPM);
    speedDial.Update(car->speed);
}

void VELK_Visual_Dashboard::Lights() {
    VELK_CarController* car = CarController();
    VELK_Lights* lights = car ? car->Lights() : nullptr;
    if (!lights) return;
    for (InteriorLight& light : interiorLights) light.Update(lights->lowBeamHeadlights);
}

void VELK_Visual_Dashboard::RegisterPart(VELK_CarController& carController) {
    if (VELK_OtherAddons* holder = VELK_OtherAddons::HolderFor(*this, carController))
        holder->_dashboard = this;
}

void VELK_Visual_Dashboard::ResetPart() {
    Reload();
}

void VELK_Visual_Dashboard::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(steeringWheel);
    for (RPMDial* dial : {&rPMDial, &speedDial}) {
        map.Remap(dial->dial);
        map.Remap(dial->text);
    }
    for (InteriorLight& light : interiorLights) map.Remap(light.lightSource);
}
