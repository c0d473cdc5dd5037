#include "vehicle-framework/core/VELK_GetBounds.h"

#include <glm/geometric.hpp>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

// Trails and particles have no box of their own worth measuring.
bool Measured(const engine::Renderer& renderer) {
    const std::type_info& type = typeid(renderer);
    return type != typeid(engine::TrailRenderer) && type != typeid(engine::ParticleSystemRenderer);
}

engine::Bounds CombinedBounds(const engine::Transform& obj) {
    engine::Bounds combined;
    bool any = false;
    for (const engine::Renderer* renderer :
         obj.object().GetComponentsInChildren<engine::Renderer>(false)) {
        if (!Measured(*renderer)) continue;
        if (!any) {
            combined = renderer->bounds();
            any = true;
        } else {
            combined.Encapsulate(renderer->bounds());
        }
    }
    return combined;
}

}  // namespace

float VELK_GetBounds::MaxBoundsExtent(engine::Transform& obj) {
    // Put back as the local rotation it was, so the round trip through world space leaves no
    // rounding behind.
    const engine::Quaternion kept = obj.LocalRotation();
    obj.SetRotation(engine::IdentityRotation());
    const engine::Bounds bounds = CombinedBounds(obj);
    obj.SetLocalRotation(kept);
    return glm::max(bounds.extents.x, glm::max(bounds.extents.y, bounds.extents.z));
}

engine::Vector3 VELK_GetBounds::GetBoundsCenter(engine::Transform& obj) {
    return CombinedBounds(obj).center;
}

engine::MeshFilter* VELK_GetBounds::GetBiggestMesh(engine::Transform& obj) {
    // A mesh's box is in its own space, so the model's rotation does not enter and the model is
    // not turned.
    engine::MeshFilter* biggest = nullptr;
    float biggestSize = 0.0f;
    for (engine::MeshFilter* filter :
         obj.object().GetComponentsInChildren<engine::MeshFilter>(false)) {
        const std::shared_ptr<engine::Mesh>& mesh = filter->sharedMesh();
        if (!mesh) continue;
        const float size = glm::length(mesh->bounds().Size());
        if (!biggest || size > biggestSize) {
            biggest = filter;
            biggestSize = size;
        }
    }
    return biggest;
}
