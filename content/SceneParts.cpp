#include "content/SceneParts.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name,
                           engine::Vector3 localPosition) {
    engine::SceneObject* child = engine::SceneObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    child->transform().SetLocalPosition(localPosition);
    return child;
}

void Show(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh,
          std::shared_ptr<engine::Material> material) {
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

std::shared_ptr<engine::Material> Colour(const std::string& name, engine::Color colour) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(colour);
    return material;
}

}  // namespace content
