#include "game-scripts/garage/GarageCameraRig.h"

#include "engine/core/ReferenceMap.h"
#include "engine/math/Conventions.h"
#include "engine/math/Types.h"

void GarageCameraRig::Place() {
    const engine::Transform* around = target.Get();
    if (!around) return;
    const float t = engine::Clamp01(verticalValue);
    const float height = lowHeight + (highHeight - lowHeight) * t;
    const engine::Vector3 focus = around->Position() + engine::Vector3(0.0f, lookHeight, 0.0f);
    const engine::Vector3 back = engine::Euler(engine::Vector3(0.0f, horizontalValue, 0.0f)) *
                                 engine::Vector3(0.0f, 0.0f, -distance);
    engine::Transform& rig = transform();
    rig.SetPosition(around->Position() + back + engine::Vector3(0.0f, height, 0.0f));
    const engine::Vector3 position = rig.Position();
    engine::Vector3 right = glm::cross(engine::Vector3(0.0f, 1.0f, 0.0f), focus - position);
    const float length = glm::length(right);
    rig.LookAt(length > 1e-5f ? focus + right * (sideOffset / length) : focus);
}

void GarageCameraRig::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(target);
}
