#pragma once

#include <memory>

#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

namespace engine {

// Meshes for content, centred on the origin, with normals, UVs and bounds. Faces that meet at an
// edge do not share vertices, so every face keeps its own normal.
class MeshBuilder {
public:
    // 24 vertices, 12 triangles.
    static std::shared_ptr<Mesh> Box(Vector3 size);
    // A wheel: its axis along x, `width` across, a round side of `segments` flat strips (at least
    // 3) and two flat caps. With a multiple of 4 segments the bounds touch the radius exactly.
    static std::shared_ptr<Mesh> Cylinder(float radius, float width, int segments);
    // A flat rectangle in the xz plane, facing +y: size.x along x, size.y along z.
    static std::shared_ptr<Mesh> Plane(Vector2 size);
};

}  // namespace engine
