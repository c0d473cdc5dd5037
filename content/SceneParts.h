#pragma once

// Small builders the content's scenes and cars are put together from.
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

// A child of parent at a local position, keeping parent's frame.
engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name,
                           engine::Vector3 localPosition = {});

// Draws the mesh with the material on the object.
void Show(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh,
          std::shared_ptr<engine::Material> material);

// A plain material of one colour.
std::shared_ptr<engine::Material> Colour(const std::string& name, engine::Color colour);

}  // namespace content
