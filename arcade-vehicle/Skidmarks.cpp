/*
 * Lays skid marks as quads in one world-space mesh. A caller passes the slot returned by
 * AddSkidMark back as lastIndex to continue its mark, so several marks can grow side by side in
 * the same ring. A slot number also fixes the place of the section's quad in the vertex and index
 * arrays, which OnStart must size first. New quads only change these arrays; OnAfterFrame hands
 * them to the mesh.
 */
#include "arcade-vehicle/Skidmarks.h"

#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Conventions.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Tevrin {

using engine::Vector3;

void Skidmarks::OnCreate() {
    // The marks are built in world coordinates.
    engine::Transform& t = transform();
    if (t.Position() != Vector3(0.0f))
        t.SetPositionAndRotation(Vector3(0.0f), engine::IdentityRotation());
}

void Skidmarks::OnStart() {
    skidmarks.assign(MaxSkidMarks, SkidMarkSection{});
    mf = GetComponent<engine::MeshFilter>();
    if (!mf) mf = object().AddComponent<engine::MeshFilter>();
    mr = GetComponent<engine::MeshRenderer>();
    if (!mr) mr = object().AddComponent<engine::MeshRenderer>();
    marksMesh = std::make_shared<engine::Mesh>("Skidmarks");
    marksMesh->MarkDynamic();
    mf->SetMesh(marksMesh);

    vertices.assign(MaxSkidMarks * 4, Vector3(0.0f));
    normals.assign(MaxSkidMarks * 4, Vector3(0.0f));
    tangents.assign(MaxSkidMarks * 4, engine::Vector4(0.0f));
    colors.assign(MaxSkidMarks * 4, engine::Color32());
    uvs.assign(MaxSkidMarks * 4, engine::Vector2(0.0f));
    // All-zero indices make triangles without area, so unused slots draw nothing. The arrays keep
    // this size: 2048 slots give 8192 vertices and 12288 indices.
    triangles.assign(MaxSkidMarks * 6, 0);

    mr->shadowCastingMode = engine::ShadowCastingMode::Off;
    mr->receiveShadows = false;
    mr->SetSharedMaterial(skidmarksMaterial);
    mr->lightProbeUsage = engine::LightProbeUsage::Off;
}

int Skidmarks::AddSkidMark(const Vector3& pos, const Vector3& normal, float opacity,
                           int lastIndex) {
    // Clamped before the conversion, since a larger value would not fit the alpha byte. An opacity
    // of 0.5 gives alpha 127; one below 1/255 gives 0, which the other overload rejects with -1.
    if (opacity > 1.0f) opacity = 1.0f;
    if (opacity < 0.0f) return -1;
    engine::Color32 colour = black;
    colour.a = static_cast<std::uint8_t>(opacity * 255.0f);
    return AddSkidMark(pos, normal, colour, lastIndex);
}

int Skidmarks::AddSkidMark(const Vector3& pos, const Vector3& normal, engine::Color32 colour,
                           int lastIndex) {
    if (colour.a == 0) return -1;
    // Before the ring exists there is nowhere to lay a mark.
    if (skidmarks.size() != static_cast<std::size_t>(MaxSkidMarks)) return -1;

    const Vector3 point = pos + normal * GroundOffset;
    // A slot the ring does not have cannot be continued.
    if (lastIndex < -1 || lastIndex >= MaxSkidMarks) lastIndex = -1;
    SkidMarkSection* last = nullptr;
    if (lastIndex != -1) {
        last = &skidmarks[static_cast<std::size_t>(lastIndex)];
        const Vector3 step = point - last->Pos;
        const float squared = glm::dot(step, step);
        // The caller gets its old slot back and the mark stays open. A step of 0.2 m (0.04
        // squared) stops here, 0.3 m (0.09) adds a section, and 0.8 m (0.64) starts a new mark.
        if (squared < MinSqrDistance) return lastIndex;
        if (squared > MaxSqrDistance) last = nullptr;
    }

    const int slot = markIndex;
    SkidMarkSection& current = skidmarks[static_cast<std::size_t>(slot)];
    current.Pos = point;
    current.Normal = normal;
    current.Colour = colour;
    current.LastIndex = last ? lastIndex : -1;

    if (last) {
        // Perpendicular to both travel and ground. Moving along +z on level ground gives (-1, 0,
        // 0), so a width of 0.5 puts the edges 0.25 m to either side of the point.
        const Vector3 side = engine::Normalized(glm::cross(point - last->Pos, normal));
        const Vector3 half = side * SkidmarkWidth * 0.5f;
        current.Posl = point + half;
        current.Posr = point - half;
        current.Tangent = engine::Vector4(side, 1.0f);
        // A mark's first section had no direction when it was laid, so it takes its edges from the
        // second. Later sections keep their own edges, which lets neighbouring quads meet without
        // a gap.
        if (last->LastIndex == -1) {
            last->Tangent = current.Tangent;
            last->Posl = last->Pos + half;
            last->Posr = last->Pos - half;
        }
        UpdateSkidmarksMesh(slot);
    }

    markIndex = (slot + 1) % MaxSkidMarks;
    return slot;
}

// Requires a section whose LastIndex is a real slot, not -1. The predecessor's edge is copied into
// this quad's own vertices, so the quad stays intact when the ring later overwrites that
// predecessor.
void Skidmarks::UpdateSkidmarksMesh(int slot) {
    const SkidMarkSection& current = skidmarks[static_cast<std::size_t>(slot)];
    const SkidMarkSection& last = skidmarks[static_cast<std::size_t>(current.LastIndex)];
    const std::size_t v = static_cast<std::size_t>(slot) * 4;
    vertices[v + 0] = last.Posl;
    vertices[v + 1] = last.Posr;
    vertices[v + 2] = current.Posl;
    vertices[v + 3] = current.Posr;
    normals[v + 0] = normals[v + 1] = last.Normal;
    normals[v + 2] = normals[v + 3] = current.Normal;
    tangents[v + 0] = tangents[v + 1] = last.Tangent;
    tangents[v + 2] = tangents[v + 3] = current.Tangent;
    colors[v + 0] = colors[v + 1] = last.Colour;
    colors[v + 2] = colors[v + 3] = current.Colour;
    uvs[v + 0] = engine::Vector2(0.0f, 0.0f);
    uvs[v + 1] = engine::Vector2(1.0f, 0.0f);
    uvs[v + 2] = engine::Vector2(0.0f, 1.0f);
    uvs[v + 3] = engine::Vector2(1.0f, 1.0f);

    const int first = slot * 4;
    const std::size_t tri = static_cast<std::size_t>(slot) * 6;
    // Both triangles wind the same way round and share the diagonal. Slot 3 owns vertices 12 to 15
    // and gets 12, 14, 13 and 14, 15, 13.
    triangles[tri + 0] = first;
    triangles[tri + 1] = first + 2;
    triangles[tri + 2] = first + 1;
    triangles[tri + 3] = first + 2;
    triangles[tri + 4] = first + 3;
    triangles[tri + 5] = first + 1;
    meshUpdated = true;
}

void Skidmarks::OnAfterFrame() {
    if (!meshUpdated || !marksMesh) return;
    meshUpdated = false;
    engine::Mesh& mesh = *marksMesh;
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
    mesh.SetTangents(tangents);
    mesh.SetTriangles(triangles);
    std::vector<engine::Color> linear;
    linear.reserve(colors.size());
    for (const engine::Color32& c : colors) linear.push_back(c.ToColor());
    mesh.SetColors(std::move(linear));
    mesh.SetUVs(uvs);
    // Fixed bounds round the world spare recomputing them on every upload.
    if (!haveSetBounds) {
        mesh.SetBounds(engine::Bounds(Vector3(0.0f), Vector3(10000.0f)));
        haveSetBounds = true;
    }
    if (engine::MeshFilter* filter = mf.Get()) filter->SetMesh(marksMesh);
}

void Skidmarks::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(mr);
    map.Remap(mf);
}

}  // namespace Tevrin
