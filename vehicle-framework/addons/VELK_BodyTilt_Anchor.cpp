#include "vehicle-framework/addons/VELK_BodyTilt_Anchor.h"

#include <algorithm>

#include "engine/core/ReferenceMap.h"

namespace {

template <class T>
bool Add(std::vector<engine::Ref<T>>& list, T* target) {
    if (!target || std::find(list.begin(), list.end(), target) != list.end()) return false;
    list.emplace_back(target);
    return true;
}

template <class T>
bool Remove(std::vector<engine::Ref<T>>& list, T* target) {
    auto it = std::find(list.begin(), list.end(), target);
    if (!target || it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

bool VELK_BodyTilt_Anchor::AddTarget(engine::Transform* target) {
    return Add(targetTransforms, target);
}

bool VELK_BodyTilt_Anchor::AddComponentTarget(VELK_Component* target) {
    return Add(targetComponents, target);
}

bool VELK_BodyTilt_Anchor::RemoveTarget(engine::Transform* target) {
    return Remove(targetTransforms, target);
}

bool VELK_BodyTilt_Anchor::RemoveComponentTarget(VELK_Component* target) {
    return Remove(targetComponents, target);
}

void VELK_BodyTilt_Anchor::ClearTargets() {
    targetTransforms.clear();
    targetComponents.clear();
}

void VELK_BodyTilt_Anchor::RemapReferences(const engine::ReferenceMap& map) {
    for (engine::Ref<engine::Transform>& target : targetTransforms) map.Remap(target);
    for (engine::Ref<VELK_Component>& target : targetComponents) map.Remap(target);
}
