#include "vehicle-framework/vehicle/VELK_Skidmarks.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/tasks/AwaitTask.h"
#include "engine/tasks/TaskPool.h"
#include "vehicle-framework/core/VELK_SceneManager.h"

using engine::Vector3;

namespace {

constexpr float kWorldSize = 1.0e6f;

}  // namespace

int VELK_Skidmarks::AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity,
                                float width, int lastIndex) {
    intensity = std::min(intensity, 1.0f);
    if (intensity < 0.0f) return -1;
    if (engine::IsZeroVector(pos) || engine::IsZeroVector(normal)) return -1;
    // The ring as it was made; maxMarks written later does not resize it.
    const int ring = static_cast<int>(skidmarks.size());
    if (ring == 0) return -1;

    // The predecessor must still be in the ring after this section takes its slot.
    if (lastIndex != -1 && !(lastIndex > numMarks - ring && lastIndex < numMarks)) lastIndex = -1;

    MarkSection* previous = nullptr;
    if (lastIndex != -1) {
        previous = &skidmarks[static_cast<std::size_t>(lastIndex % ring)];
        const Vector3 step = pos - previous->pos;
        if (glm::dot(step, step) < minDistance) return lastIndex;
    }

    MarkSection& current = skidmarks[static_cast<std::size_t>(numMarks % ring)];
    current.pos = pos + normal * groundOffset;
    current.normal = normal;
    current.intensity = intensity;
    current.lastIndex = lastIndex;

    if (previous) {
        const Vector3 dir = current.pos - previous->pos;
        const Vector3 cross = glm::cross(dir, normal);
        const float length = glm::length(cross);
        const Vector3 side = length > 1e-5f ? cross / length : Vector3(0.0f);
        current.tangent = engine::Vector4(side, 1.0f);
        current.posl = current.pos + side * width * 0.5f;
        current.posr = current.pos - side * width * 0.5f;
        // A chain's first section has no direction of its own: it takes its successor's edges,
        // so the chain's first quad has no area.
        if (previous->lastIndex == -1) {
            previous->tangent = current.tangent;
            previous->posl = current.posl;
            previous->posr = current.posr;
        }
    }

    updated = true;
    return numMarks++;
}

void VELK_Skidmarks::Clean() {
    numMarks = 0;
    updated = true;
    ++cleanCount_;
}

VELK_Skidmarks::MeshArrays VELK_Skidmarks::BuildMesh(const std::vector<MarkSection>& ring,
                                                     int numMarks) {
    const int maxMarks = static_cast<int>(ring.size());
    const int held = std::min(numMarks, maxMarks);
    if (held <= 0) return {};
    const long long oldest = static_cast<long long>(numMarks) - maxMarks;
    // A section with its predecessor still in the ring (-1 and other negatives start chains; a
    // number not yet handed out can only come from a ring written by hand).
    auto qualifies = [oldest, numMarks](const MarkSection& s) {
        return s.lastIndex >= 0 && s.lastIndex > oldest && s.lastIndex < numMarks;
    };
    // The predecessors all lie within one ring length below numMarks, so their slots follow from
    // one division instead of one per section.
    const int base = numMarks / maxMarks * maxMarks;
    auto slotOf = [base, maxMarks](int section) {
        const int slot = section - base;
        return static_cast<std::size_t>(slot < 0 ? slot + maxMarks : slot);
    };
    auto zero = [](const Vector3& v) { return glm::dot(v, v) < 1e-10f; };

    std::size_t quads = 0;
    for (int i = 0; i < held; ++i) quads += qualifies(ring[static_cast<std::size_t>(i)]) ? 1 : 0;

    // Zero-filled: a quad that is not drawn stays an invisible degenerate one.
    MeshArrays out;
    out.vertices.resize(quads * 4);
    out.normals.resize(quads * 4);
    out.tangents.resize(quads * 4);
    out.colors.resize(quads * 4);
    out.uv.resize(quads * 4);
    out.triangles.resize(quads * 6);

    std::size_t q = 0;
    for (int i = 0; i < held; ++i) {
        const MarkSection& s = ring[static_cast<std::size_t>(i)];
        if (!qualifies(s)) continue;
        const std::size_t quad = q++;
        const MarkSection& p = ring[slotOf(s.lastIndex)];
        if (zero(p.pos) || zero(p.normal)) continue;
        // A wheel that jumped leaves a gap rather than a long streak.
        const Vector3 gap = s.pos - p.pos;
        if (glm::dot(gap, gap) >= 100.0f) continue;
        const std::size_t v = quad * 4;
        out.vertices[v] = p.posl;
        out.vertices[v + 1] = p.posr;
        out.vertices[v + 2] = s.posl;
        out.vertices[v + 3] = s.posr;
        out.normals[v] = out.normals[v + 1] = p.normal;
        out.normals[v + 2] = out.normals[v + 3] = s.normal;
        out.tangents[v] = out.tangents[v + 1] = p.tangent;
        out.tangents[v + 2] = out.tangents[v + 3] = s.tangent;
        out.colors[v] = out.colors[v + 1] = engine::Color(0.0f, 0.0f, 0.0f, p.intensity);
        out.colors[v + 2] = out.colors[v + 3] = engine::Color(0.0f, 0.0f, 0.0f, s.intensity);
        out.uv[v] = engine::Vector2(0.0f, 0.0f);
        out.uv[v + 1] = engine::Vector2(1.0f, 0.0f);
        out.uv[v + 2] = engine::Vector2(0.0f, 1.0f);
        out.uv[v + 3] = engine::Vector2(1.0f, 1.0f);

        const int first = static_cast<int>(v);
        int* t = &out.triangles[quad * 6];
        t[0] = first;
        t[1] = first + 2;
        t[2] = first + 1;
        t[3] = first + 2;
        t[4] = first + 3;
        t[5] = first + 1;
    }
    return out;
}

void VELK_Skidmarks::ApplyMesh(MeshArrays arrays) {
    if (!mesh) return;
    mesh->Clear();
    mesh->SetVertices(std::move(arrays.vertices));
    mesh->SetNormals(std::move(arrays.normals));
    mesh->SetTangents(std::move(arrays.tangents));
    mesh->SetTriangles(std::move(arrays.triangles));
    mesh->SetColors(std::move(arrays.colors));
    mesh->SetUVs(std::move(arrays.uv));
}

void VELK_Skidmarks::OnCreate() {
    // Sections are world positions.
    transform().SetPositionAndRotation(Vector3(0.0f), engine::IdentityRotation());
    // A copied mesh must not share the original's cancellation.
    cancellationTokenSource = engine::CancellationSource();
    maxMarks = std::max(maxMarks, 1);
    skidmarks.assign(static_cast<std::size_t>(maxMarks), MarkSection{});
    meshFilter = GetComponent<engine::MeshFilter>();
    mesh = meshFilter ? meshFilter->mesh() : nullptr;
    if (mesh) {
        mesh->MarkDynamic();
        // Marks lie wherever cars drive: a box round the whole world, fixed, so the mesh is
        // never culled and a rebuild need not measure it.
        mesh->SetBounds(engine::Bounds(Vector3(0.0f), Vector3(kWorldSize)));
    }
    asyncDrawing = false;
    updated = false;
}

void VELK_Skidmarks::OnEnable() {
    asyncDrawing = false;
    updated = false;
}

void VELK_Skidmarks::OnDisable() {
    asyncDrawing = false;
    updated = false;
}

void VELK_Skidmarks::OnAfterFrame() {
    if (!updated) return;
    const VELK_SceneManager* sceneManager = VELK_SceneManager::Existing();
    if (!sceneManager || !sceneManager->mutlithreadingSupported) {
        updated = false;
        ApplyMesh(BuildMesh(skidmarks, numMarks));
        return;
    }
    // While a build runs the change stays pending, so the frame after it lands starts the next.
    if (asyncDrawing) return;
    updated = false;
    StartRoutine(DrawAsync());
}

engine::Routine VELK_Skidmarks::DrawAsync() {
    asyncDrawing = true;
    const std::uint64_t serial = ++buildSerial_;
    auto result = std::make_shared<MeshArrays>();
    engine::Task<> task =
        engine::TaskPool::Run([result, ring = skidmarks, count = numMarks](
                                  engine::CancellationToken) { *result = BuildMesh(ring, count); },
                              cancellationTokenSource.Token());
    co_await engine::AwaitTask(task);

    if (cancellationTokenSource.IsCancellationRequested()) co_return;
    // A disable and enable since it started let a newer build take over.
    if (serial != buildSerial_) co_return;
    asyncDrawing = false;
    if (task.IsFaulted() || task.IsCanceled()) {
        engine::LogWarning(
            *this, fmt::format("Skidmarks mesh of {} could not be built in the background: {}",
                               name(), task.Error()));
        // Try again at the next frame end rather than leave the mesh behind the ring.
        updated = true;
        co_return;
    }
    ApplyMesh(std::move(*result));
}

void VELK_Skidmarks::OnDestroy() {
    cancellationTokenSource.Cancel();
}

void VELK_Skidmarks::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(meshFilter);
}
