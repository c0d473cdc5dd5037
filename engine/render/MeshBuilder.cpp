#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <vector>

namespace engine {

namespace {

struct Arrays {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int Add(Vector3 position, Vector3 normal, Vector2 texture) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texture);
        return static_cast<int>(vertices.size()) - 1;
    }

    // A rectangle facing `normal`, `up` and the right hand of a viewer in front of it spanning it;
    // each axis scaled by half.
    void AddFace(Vector3 normal, Vector3 up, Vector3 half) {
        const Vector3 right = glm::cross(up, -normal);
        const int first = Add((normal - right - up) * half, normal, {0, 0});
        Add((normal - right + up) * half, normal, {0, 1});
        Add((normal + right + up) * half, normal, {1, 1});
        Add((normal + right - up) * half, normal, {1, 0});
        // Clockwise as the viewer sees it.
        triangles.insert(triangles.end(),
                         {first, first + 1, first + 2, first, first + 2, first + 3});
    }

    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(Vector3 size) {
    const Vector3 half = size * 0.5f;
    Arrays a;
    a.AddFace({1, 0, 0}, {0, 1, 0}, half);
    a.AddFace({-1, 0, 0}, {0, 1, 0}, half);
    a.AddFace({0, 1, 0}, {0, 0, 1}, half);
    a.AddFace({0, -1, 0}, {0, 0, -1}, half);
    a.AddFace({0, 0, 1}, {0, 1, 0}, half);
    a.AddFace({0, 0, -1}, {0, 1, 0}, half);
    return a.Build("Box");
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float width, int segments) {
    segments = std::max(segments, 3);
    const float halfWidth = width * 0.5f;
    auto around = [segments](int i) {
        const double angle = 2.0 * std::numbers::pi * i / segments;
        return Vector3(0.0f, static_cast<float>(std::cos(angle)),
                       static_cast<float>(std::sin(angle)));
    };
    Arrays a;
    // Side: one more column than segments so the texture seam has its own vertices.
    for (int i = 0; i <= segments; ++i) {
        const Vector3 out = around(i);
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        a.Add(Vector3(-halfWidth, 0, 0) + out * radius, out, {u, 0});
        a.Add(Vector3(halfWidth, 0, 0) + out * radius, out, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        const int left = 2 * i;  // x = -halfWidth
        const int right = left + 1;
        const int nextLeft = left + 2;
        const int nextRight = left + 3;
        a.triangles.insert(a.triangles.end(), {left, nextLeft, right, right, nextLeft, nextRight});
    }
    // Caps, wound so each faces away from the wheel along its own side of x.
    for (const float side : {1.0f, -1.0f}) {
        const Vector3 normal(side, 0, 0);
        const int centre = a.Add(Vector3(side * halfWidth, 0, 0), normal, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const Vector3 out = around(i);
            a.Add(Vector3(side * halfWidth, 0, 0) + out * radius, normal,
                  {0.5f + 0.5f * out.y, 0.5f + 0.5f * out.z});
        }
        for (int i = 0; i < segments; ++i) {
            const int current = centre + 1 + i;
            const int next = centre + 1 + (i + 1) % segments;
            if (side > 0) {
                a.triangles.insert(a.triangles.end(), {centre, current, next});
            } else {
                a.triangles.insert(a.triangles.end(), {centre, next, current});
            }
        }
    }
    return a.Build("Cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::Plane(Vector2 size) {
    Arrays a;
    // Flat: no reach along the normal.
    a.AddFace({0, 1, 0}, {0, 0, 1}, Vector3(size.x * 0.5f, 0.0f, size.y * 0.5f));
    return a.Build("Plane");
}

}  // namespace engine
