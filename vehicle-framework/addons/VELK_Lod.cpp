#include "vehicle-framework/addons/VELK_Lod.h"

#include "engine/core/ReferenceMap.h"
#include "engine/math/Conventions.h"
#include "engine/render/Camera.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/addons/VELK_Particles.h"
#include "vehicle-framework/addons/VELK_WheelBlur.h"
#include "vehicle-framework/audio/VELK_Audio.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_AeroDynamics.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

template <class T>
void Switch(const engine::Ref<T>& part, bool on) {
    if (T* p = part.Get()) p->SetEnabled(on);
}

}  // namespace

float VELK_Lod::LODFactor() const {
    return engine::Clamp((lodFactor - 0.1f) / 0.9f, 0.0f, 1.0f) + 0.5f;
}

int VELK_Lod::GetLODLevel() {
    VELK_SceneManager* manager = VELK_SceneManager::Existing();
    engine::Camera* camera = manager ? manager->activeMainCamera.Get() : nullptr;
    if (!camera) return 0;
    const float d = glm::distance(transform().Position(), camera->transform().Position());
    const float f = LODFactor();
    if (d < 50.0f * f) return 0;
    if (d < 60.0f * f) return 1;
    if (d < 75.0f * f) return 2;
    return 3;
}

void VELK_Lod::LODLevelChanged() {
    if (currentLODLevel < 0 || currentLODLevel > 3) return;
    const bool near = currentLODLevel == 0;
    for (const engine::Ref<VELK_WheelCollider>& ref : wheelColliders) {
        VELK_WheelCollider* wheel = ref.Get();
        if (!wheel) continue;
        wheel->alignWheels = near;
        wheel->drawSkid = near;
    }
    Switch(lights, near);
    // Sound carries further than the eye: it stays on at level 1.
    Switch(audios, currentLODLevel <= 1);
    Switch(aeroDynamics, near);
    Switch(stability, near);
    Switch(damage, near);
    Switch(particles, near);
    Switch(wheelBlur, near);
}

void VELK_Lod::Reload() {
    currentLODLevel = 0;
    currentLODLevel_Old = 0;
    LODLevelChanged();
}

void VELK_Lod::OnCreate() {
    VELK_Component::OnCreate();
    currentLODLevel = 0;
    currentLODLevel_Old = 0;
    VELK_CarController* car = CarController();
    if (!car) return;
    wheelColliders = car->AllWheelColliders();
    lights = car->Lights();
    audios = car->Audio();
    aeroDynamics = car->AeroDynamics();
    stability = car->Stability();
    damage = car->Damage();
    particles = car->Particles();
    if (VELK_OtherAddons* holder = car->OtherAddonsManager()) wheelBlur = holder->WheelBlur();
}

void VELK_Lod::OnEnable() {
    VELK_Component::OnEnable();
    LODLevelChanged();
}

void VELK_Lod::OnFrame() {
    if (forceToFirstLevel) {
        currentLODLevel = 0;
        LODLevelChanged();
    } else if (forceToLatestLevel) {
        currentLODLevel = 2;
        LODLevelChanged();
    } else {
        currentLODLevel = GetLODLevel();
    }
    if (currentLODLevel != currentLODLevel_Old) LODLevelChanged();
    currentLODLevel_Old = currentLODLevel;
}

void VELK_Lod::RegisterPart(VELK_CarController& carController) {
    carController._LOD = this;
}

void VELK_Lod::ResetPart() {
    Reload();
}

void VELK_Lod::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    for (engine::Ref<VELK_WheelCollider>& wheel : wheelColliders) map.Remap(wheel);
    map.Remap(lights);
    map.Remap(audios);
    map.Remap(aeroDynamics);
    map.Remap(stability);
    map.Remap(damage);
    map.Remap(particles);
    map.Remap(wheelBlur);
}
