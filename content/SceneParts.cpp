#include "content/SceneParts.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name,
                           engine::Vector3 localPosition) {
    engine::SceneObject* child = engine::SceneObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    child->transform().SetLocalPosition(localPosition);
    return child;
}

engine::MeshRenderer* Show(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material) {
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

std::shared_ptr<engine::Material> Colour(const std::string& name, engine::Color colour) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(colour);
    return material;
}

std::shared_ptr<engine::Material> VertexColours() {
    static const auto material = Colour("VertexColours", Color(1.0f, 1.0f, 1.0f, 1.0f));
    return material;
}

void MeshKit::Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal, Color colour) {
    // Front faces wind clockwise seen from the front: with these axes that is the order whose
    // cross product points out of the face.
    if (glm::dot(glm::cross(b - a, c - a), normal) < 0.0f) std::swap(b, c);
    const int first = static_cast<int>(vertices_.size());
    for (const Vector3& p : {a, b, c}) {
        vertices_.push_back(p);
        normals_.push_back(normal);
        colours_.push_back(colour);
    }
    triangles_.insert(triangles_.end(), {first, first + 1, first + 2});
}

void MeshKit::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color colour) {
    Triangle(a, b, c, normal, colour);
    Triangle(a, c, d, normal, colour);
}

void MeshKit::Box(Vector3 centre, Vector3 size, Color colour, engine::Quaternion rotation) {
    const Vector3 h = size * 0.5f;
    auto at = [&](float x, float y, float z) {
        return centre + engine::Rotate(rotation, Vector3(x * h.x, y * h.y, z * h.z));
    };
    auto dir = [&](Vector3 n) { return engine::Rotate(rotation, n); };
    Quad(at(1, -1, -1), at(1, 1, -1), at(1, 1, 1), at(1, -1, 1), dir({1, 0, 0}), colour);
    Quad(at(-1, -1, -1), at(-1, 1, -1), at(-1, 1, 1), at(-1, -1, 1), dir({-1, 0, 0}), colour);
    Quad(at(-1, 1, -1), at(1, 1, -1), at(1, 1, 1), at(-1, 1, 1), dir({0, 1, 0}), colour);
    Quad(at(-1, -1, -1), at(1, -1, -1), at(1, -1, 1), at(-1, -1, 1), dir({0, -1, 0}), colour);
    Quad(at(-1, -1, 1), at(1, -1, 1), at(1, 1, 1), at(-1, 1, 1), dir({0, 0, 1}), colour);
    Quad(at(-1, -1, -1), at(1, -1, -1), at(1, 1, -1), at(-1, 1, -1), dir({0, 0, -1}), colour);
}

void MeshKit::Prism(const std::vector<Vector2>& profile, float x0, float x1, Color colour) {
    const std::size_t n = profile.size();
    if (n < 3) return;
    Vector2 mid(0.0f);
    for (const Vector2& p : profile) mid += p;
    mid /= static_cast<float>(n);
    auto at = [](float x, Vector2 p) { return Vector3(x, p.y, p.x); };
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 p = profile[i];
        const Vector2 q = profile[(i + 1) % n];
        // The side's outward normal in the profile's plane.
        Vector2 edge = q - p;
        Vector2 out(edge.y, -edge.x);
        if (glm::dot(out, (p + q) * 0.5f - mid) < 0.0f) out = -out;
        if (glm::dot(out, out) < 1e-12f) continue;
        out = glm::normalize(out);
        Quad(at(x0, p), at(x1, p), at(x1, q), at(x0, q), Vector3(0.0f, out.y, out.x), colour);
        // The two ends, as fans round the middle.
        Triangle(at(x0, mid), at(x0, p), at(x0, q), Vector3(-1, 0, 0), colour);
        Triangle(at(x1, mid), at(x1, p), at(x1, q), Vector3(1, 0, 0), colour);
    }
}

void MeshKit::Flat(float x0, float x1, float z0, float z1, float y, Color colour) {
    Quad(Vector3(x0, y, z0), Vector3(x1, y, z0), Vector3(x1, y, z1), Vector3(x0, y, z1),
         Vector3(0, 1, 0), colour);
}

void MeshKit::Facet(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Color colour) {
    Vector3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) < 1e-12f) return;
    n = glm::normalize(n);
    if (glm::dot(n, outward) < 0.0f) n = -n;
    Triangle(a, b, c, n, colour);
}

std::shared_ptr<engine::Mesh> MeshKit::Build(const std::string& name) const {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices(vertices_);
    mesh->SetNormals(normals_);
    mesh->SetColors(colours_);
    mesh->SetTriangles(triangles_);
    return mesh;
}

}  // namespace content
