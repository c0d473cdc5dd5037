#pragma once

// Small builders the content's scenes and cars are put together from.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace content {

// A child of parent at a local position, keeping parent's frame.
engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name,
                           engine::Vector3 localPosition = {});

// Draws the mesh with the material on the object; returns its renderer.
engine::MeshRenderer* Show(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material);

// A plain material of one colour.
std::shared_ptr<engine::Material> Colour(const std::string& name, engine::Color colour);
// A white material, so vertex colours show as they are; one per process, shared.
std::shared_ptr<engine::Material> VertexColours();

// One mesh out of many coloured pieces (vertex colours, flat normals), so a stretch of scenery or
// a car's trim costs one draw.
class MeshKit {
public:
    // A box, turned by `rotation` about its centre.
    void Box(engine::Vector3 centre, engine::Vector3 size, engine::Color colour,
             engine::Quaternion rotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // A convex side profile, points (z, y) in order round it, extruded across x from x0 to x1.
    void Prism(const std::vector<engine::Vector2>& profileZY, float x0, float x1,
               engine::Color colour);
    // A flat rectangle facing up at height y, from (x0, z0) to (x1, z1).
    void Flat(float x0, float x1, float z0, float z1, float y, engine::Color colour);
    // One flat-shaded triangle, facing the side `outward` points to.
    void Facet(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 outward,
               engine::Color colour);

    bool Empty() const { return vertices_.empty(); }
    std::shared_ptr<engine::Mesh> Build(const std::string& name) const;

private:
    // Wound so that it faces `normal`.
    void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 normal,
                  engine::Color colour);
    void Quad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
              engine::Vector3 normal, engine::Color colour);

    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Vector3> normals_;
    std::vector<engine::Color> colours_;
    std::vector<int> triangles_;
};

}  // namespace content
