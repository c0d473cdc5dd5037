#include "vehicle-framework/customization/VELK_VehicleUpgrade_CustomizationManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/addons/VELK_Particles.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Light.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

engine::WheelCollider* ColliderOf(VELK_WheelCollider* wheel) {
    return wheel ? wheel->WheelCollider() : nullptr;
}

}  // namespace

VELK_Axle* VELK_VehicleUpgrade_CustomizationManager::Front() {
    VELK_CarController* car = CarController();
    return car ? car->FrontAxle() : nullptr;
}

VELK_Axle* VELK_VehicleUpgrade_CustomizationManager::Rear() {
    VELK_CarController* car = CarController();
    return car ? car->RearAxle() : nullptr;
}

void VELK_VehicleUpgrade_CustomizationManager::SetCambers(VELK_Axle* axle, float camber,
                                                          float VELK_CustomizationData::*field) {
    if (!axle) return;
    if (VELK_WheelCollider* left = axle->leftWheelCollider.Get()) left->camber = camber;
    if (VELK_WheelCollider* right = axle->rightWheelCollider.Get()) right->camber = camber;
    (*customizationData).*field = camber;
    RefreshAndSave();
}

void VELK_VehicleUpgrade_CustomizationManager::SetSpringForce(
    VELK_Axle* axle, float spring, float VELK_CustomizationData::*field) {
    if (!axle) return;
    engine::WheelCollider* left = ColliderOf(axle->leftWheelCollider.Get());
    engine::WheelCollider* right = ColliderOf(axle->rightWheelCollider.Get());
    if (!left || !right) return;
    engine::JointSpring suspension = left->suspensionSpring;
    suspension.spring = spring;
    left->suspensionSpring = suspension;
    right->suspensionSpring = suspension;
    (*customizationData).*field = spring;
    RefreshAndSave();
}

void VELK_VehicleUpgrade_CustomizationManager::SetDistances(VELK_Axle* axle, float distance,
                                                            float VELK_CustomizationData::*field) {
    if (!axle) return;
    if (distance <= 0.01f) distance = 0.05f;
    for (VELK_WheelCollider* wheel :
         {axle->leftWheelCollider.Get(), axle->rightWheelCollider.Get()})
        if (engine::WheelCollider* collider = ColliderOf(wheel))
            collider->suspensionDistance = distance;
    (*customizationData).*field = distance;
    RefreshAndSave();
}

void VELK_VehicleUpgrade_CustomizationManager::SetDamper(VELK_Axle* axle, float damper,
                                                         float VELK_CustomizationData::*field) {
    if (!axle) return;
    engine::WheelCollider* left = ColliderOf(axle->leftWheelCollider.Get());
    engine::WheelCollider* right = ColliderOf(axle->rightWheelCollider.Get());
    if (!left || !right) return;
    engine::JointSpring suspension = left->suspensionSpring;
    suspension.damper = damper;
    left->suspensionSpring = suspension;
    right->suspensionSpring = suspension;
    (*customizationData).*field = damper;
    RefreshAndSave();
}

void VELK_VehicleUpgrade_CustomizationManager::SetTargetPos(VELK_Axle* axle, float target,
                                                            float VELK_CustomizationData::*field) {
    if (!axle) return;
    target = std::clamp(target, 0.0f, 1.0f);
    for (VELK_WheelCollider* wheel :
         {axle->leftWheelCollider.Get(), axle->rightWheelCollider.Get()})
        if (engine::WheelCollider* collider = ColliderOf(wheel))
            collider->suspensionSpring.targetPosition = 1.0f - target;
    (*customizationData).*field = target;
    RefreshAndSave();
}

void VELK_VehicleUpgrade_CustomizationManager::SetFrontCambers(float camber) {
    SetCambers(Front(), camber, &VELK_CustomizationData::cambersFront);
}
void VELK_VehicleUpgrade_CustomizationManager::SetRearCambers(float camber) {
    SetCambers(Rear(), camber, &VELK_CustomizationData::cambersRear);
}
void VELK_VehicleUpgrade_CustomizationManager::SetFrontSuspensionsSpringForce(float spring) {
    SetSpringForce(Front(), spring, &VELK_CustomizationData::suspensionSpringForceFront);
}
void VELK_VehicleUpgrade_CustomizationManager::SetRearSuspensionsSpringForce(float spring) {
    SetSpringForce(Rear(), spring, &VELK_CustomizationData::suspensionSpringForceRear);
}
void VELK_VehicleUpgrade_CustomizationManager::SetFrontSuspensionsDistances(float distance) {
    SetDistances(Front(), distance, &VELK_CustomizationData::suspensionDistanceFront);
}
void VELK_VehicleUpgrade_CustomizationManager::SetRearSuspensionsDistances(float distance) {
    SetDistances(Rear(), distance, &VELK_CustomizationData::suspensionDistanceRear);
}
void VELK_VehicleUpgrade_CustomizationManager::SetFrontSuspensionsSpringDamper(float damper) {
    SetDamper(Front(), damper, &VELK_CustomizationData::suspensionDamperFront);
}
void VELK_VehicleUpgrade_CustomizationManager::SetRearSuspensionsSpringDamper(float damper) {
    SetDamper(Rear(), damper, &VELK_CustomizationData::suspensionDamperRear);
}
void VELK_VehicleUpgrade_CustomizationManager::SetFrontSuspensionsTargetPos(float target) {
    SetTargetPos(Front(), target, &VELK_CustomizationData::suspensionTargetFront);
}
void VELK_VehicleUpgrade_CustomizationManager::SetRearSuspensionsTargetPos(float target) {
    SetTargetPos(Rear(), target, &VELK_CustomizationData::suspensionTargetRear);
}

void VELK_VehicleUpgrade_CustomizationManager::SetAllSuspensionsTargetPos(float target) {
    SetFrontSuspensionsTargetPos(target);
    SetRearSuspensionsTargetPos(target);
}

void VELK_VehicleUpgrade_CustomizationManager::SetHeadlightsColor(const engine::Color& color) {
    VELK_CarController* car = CarController();
    VELK_Lights* lights = car ? car->Lights() : nullptr;
    if (!lights) return;
    for (const engine::Ref<VELK_Light>& light : lights->lights) {
        if (!light) continue;
        if (light->lightType == VELK_Light::LightType::Headlight_LowBeam ||
            light->lightType == VELK_Light::LightType::Headlight_HighBeam)
            light->SetLightColor(color);
    }
    customizationData->headlightColor = color;
    RefreshAndSave();
}

void VELK_VehicleUpgrade_CustomizationManager::SetSmokeColor(const engine::Color& color) {
    std::optional<SmokeLists> smoke = WheelSmoke();
    if (!smoke) return;
    PaintSmoke(*smoke, color);
    customizationData->wheelSmokeColor = color;
    RefreshAndSave();
}

void VELK_VehicleUpgrade_CustomizationManager::Repair() {
    VELK_CarController* car = CarController();
    if (VELK_Damage* damage = car ? car->Damage() : nullptr) damage->repairNow = true;
}

std::optional<VELK_VehicleUpgrade_CustomizationManager::SmokeLists>
VELK_VehicleUpgrade_CustomizationManager::WheelSmoke() {
    VELK_CarController* car = CarController();
    VELK_Particles* particles = car ? car->Particles() : nullptr;
    // The wheel effects are made when the particles part starts: none before.
    if (!particles || particles->wheelParticles.empty()) return std::nullopt;
    SmokeLists lists;
    lists.reserve(particles->wheelParticles.size());
    for (const VELK_Particles::WheelParticles& wheel : particles->wheelParticles)
        lists.push_back(wheel.allWheelParticles);
    return lists;
}

bool VELK_VehicleUpgrade_CustomizationManager::CaptureSmokeColor(const SmokeLists& lists,
                                                                 engine::Color& color) {
    bool found = false;
    for (const auto& wheel : lists) {
        if (wheel.empty() || !wheel.front()) continue;
        color = wheel.front()->main.startColor;
        found = true;
    }
    return found;
}

void VELK_VehicleUpgrade_CustomizationManager::PaintSmoke(const SmokeLists& lists,
                                                          const engine::Color& color) {
    for (const auto& wheel : lists)
        for (const engine::Ref<engine::ParticleSystem>& system : wheel)
            if (system) system->main.startColor = color;
}

void VELK_VehicleUpgrade_CustomizationManager::Capture(VELK_CustomizationData& data) {
    auto captureAxle = [](VELK_Axle* axle, float& camber, float& target, float& distance,
                          float& spring, float& damper) {
        VELK_WheelCollider* left = axle ? axle->leftWheelCollider.Get() : nullptr;
        if (!left) return;
        camber = left->camber;
        if (engine::WheelCollider* collider = left->WheelCollider()) {
            target = 1.0f - collider->suspensionSpring.targetPosition;
            distance = collider->suspensionDistance;
            spring = collider->suspensionSpring.spring;
            damper = collider->suspensionSpring.damper;
        }
    };
    captureAxle(Front(), data.cambersFront, data.suspensionTargetFront,
                data.suspensionDistanceFront, data.suspensionSpringForceFront,
                data.suspensionDamperFront);
    captureAxle(Rear(), data.cambersRear, data.suspensionTargetRear, data.suspensionDistanceRear,
                data.suspensionSpringForceRear, data.suspensionDamperRear);

    VELK_CarController* car = CarController();
    if (VELK_Lights* lights = car ? car->Lights() : nullptr) {
        const std::vector<VELK_Light*> headlights = lights->Headlights();
        if (!headlights.empty() && headlights.front())
            data.headlightColor = headlights.front()->GetLightColor();
    }
    if (std::optional<SmokeLists> smoke = WheelSmoke())
        CaptureSmokeColor(*smoke, data.wheelSmokeColor);
    data.initialized = true;
}

void VELK_VehicleUpgrade_CustomizationManager::Apply(const VELK_CustomizationData& source) {
    // The setters write into the record being applied when it is ours: work from a copy.
    const VELK_CustomizationData data = source;
    SetHeadlightsColor(data.headlightColor);
    SetSmokeColor(data.wheelSmokeColor);
    SetFrontCambers(data.cambersFront);
    SetRearCambers(data.cambersRear);
    SetFrontSuspensionsTargetPos(data.suspensionTargetFront);
    SetRearSuspensionsTargetPos(data.suspensionTargetRear);
    SetFrontSuspensionsDistances(data.suspensionDistanceFront);
    SetRearSuspensionsDistances(data.suspensionDistanceRear);
    SetFrontSuspensionsSpringForce(data.suspensionSpringForceFront);
    SetRearSuspensionsSpringForce(data.suspensionSpringForceRear);
    SetFrontSuspensionsSpringDamper(data.suspensionDamperFront);
    SetRearSuspensionsSpringDamper(data.suspensionDamperRear);
}

void VELK_VehicleUpgrade_CustomizationManager::Initialize() {
    StartRoutine(InitializeAtEndOfFrame());
}

engine::Routine VELK_VehicleUpgrade_CustomizationManager::InitializeAtEndOfFrame() {
    co_await engine::EndOfFrame();
    if (!customizationData) customizationData = std::make_shared<VELK_CustomizationData>();
    if (!customizationDataDefault)
        customizationDataDefault = std::make_shared<VELK_CustomizationData>();
    if (!customizationDataDefault->initialized) Capture(*customizationDataDefault);
    // Without a customizer there is no loadout to apply (the base has reported it).
    VELK_CustomizationLoadout* loadout = Loadout();
    if (!loadout || !loadout->customizationData) co_return;
    customizationData = loadout->customizationData;
    if (!customizationData->initialized) Capture(*customizationData);
    Apply(*customizationData);
}

void VELK_VehicleUpgrade_CustomizationManager::Restore() {
    if (!customizationDataDefault)
        customizationDataDefault = std::make_shared<VELK_CustomizationData>();
    if (!customizationDataDefault->initialized) Capture(*customizationDataDefault);
    if (!customizationData) customizationData = std::make_shared<VELK_CustomizationData>();
    Apply(*customizationDataDefault);
    VELK_CustomizationLoadout* loadout = Loadout();
    if (!loadout || !loadout->customizationData) return;
    customizationData = loadout->customizationData;
    if (!customizationData->initialized) Capture(*customizationData);
    customizationData->initialized = true;
}

void VELK_VehicleUpgrade_CustomizationManager::RemapReferences(const engine::ReferenceMap& map) {
    VELK_UpgradeComponent::RemapReferences(map);
    // A copied vehicle tunes records of its own.
    if (customizationData)
        customizationData = std::make_shared<VELK_CustomizationData>(*customizationData);
    if (customizationDataDefault)
        customizationDataDefault =
            std::make_shared<VELK_CustomizationData>(*customizationDataDefault);
}
