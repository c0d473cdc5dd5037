#include "vehicle-framework/vehicle/VELK_SkidmarksManager.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

int VELK_SkidmarksManager::AddSkidMark(const engine::Vector3& pos, const engine::Vector3& normal,
                                       float intensity, float width, int lastIndex, int groundIndex,
                                       Chain& chain) {
    if (groundIndex != chain.groundIndex) {
        chain.groundIndex = groundIndex;
        return -1;
    }
    if (groundIndex < 0 || groundIndex >= static_cast<int>(skidmarks.size())) return -1;
    VELK_Skidmarks* mesh = skidmarks[static_cast<std::size_t>(groundIndex)].Get();
    if (!mesh) return -1;
    if (chain.cleanCount != mesh->CleanCount()) {
        chain.cleanCount = mesh->CleanCount();
        lastIndex = -1;
    }
    const int section = mesh->AddSkidMark(pos, normal, intensity, width, lastIndex);
    skidmarksIndexes[static_cast<std::size_t>(groundIndex)] = section;
    return section;
}

void VELK_SkidmarksManager::CleanSkidmarks() {
    for (const engine::Ref<VELK_Skidmarks>& mesh : skidmarks) {
        if (mesh) mesh->Clean();
    }
}

void VELK_SkidmarksManager::CleanSkidmarks(int index) {
    if (index < 0 || index >= static_cast<int>(skidmarks.size())) return;
    if (VELK_Skidmarks* mesh = skidmarks[static_cast<std::size_t>(index)].Get()) mesh->Clean();
}

void VELK_SkidmarksManager::OnCreate() {
    skidmarks.clear();
    skidmarksIndexes.clear();
    const std::shared_ptr<VELK_GroundMaterials>& grounds = VELKGroundMaterials();
    if (!grounds) return;
    const std::size_t count = grounds->frictions.size();
    skidmarks.resize(count);
    skidmarksIndexes.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const VELK_GroundMaterials::GroundMaterialFrictions& entry = grounds->frictions[i];
        if (!entry.skidmark) {
            engine::LogError(*this, fmt::format("Ground material {} has no skidmark template, no "
                                                "skidmarks will be drawn on it.",
                                                i));
            continue;
        }
        engine::SceneObject* instance =
            engine::Instantiate(*entry.skidmark, engine::Vector3(0.0f), engine::IdentityRotation());
        if (!instance) continue;
        skidmarks[i] = instance->GetComponent<VELK_Skidmarks>();
        instance->SetName(instance->Name() + "_" +
                          (entry.groundMaterial ? entry.groundMaterial->name : std::string()));
        instance->transform().SetParent(&transform(), true);
    }
}

void VELK_SkidmarksManager::RemapReferences(const engine::ReferenceMap& map) {
    for (engine::Ref<VELK_Skidmarks>& mesh : skidmarks) map.Remap(mesh);
}
