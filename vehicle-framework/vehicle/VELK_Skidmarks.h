#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/tasks/CancellationSource.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

// One scene-wide skid-mark mesh: a fixed ring of mark sections that wheels add to and chain, each
// section with a predecessor drawn as one quad from the predecessor's edge to its own. Section
// number n lives in slot n mod maxMarks; numbers grow with every section until a clean. After a
// frame in which sections changed the mesh is rebuilt, on the main thread or, where the scene
// manager found worker tasks usable, on a worker from a snapshot of the ring.
class VELK_Skidmarks : public VELK_GenericComponent {
public:
    using RequireComponent = engine::MeshFilter;

    struct MarkSection {
        // Lifted off the ground along the normal.
        engine::Vector3 pos{0.0f};
        engine::Vector3 normal{0.0f};
        // The unit sideways direction of the mark, w = 1.
        engine::Vector4 tangent{0.0f};
        engine::Vector3 posl{0.0f};
        engine::Vector3 posr{0.0f};
        float intensity = 0.0f;
        // The predecessor's section number; -1 starts a chain.
        int lastIndex = 0;
    };

    // A rebuilt mesh's contents: four vertices and six indices per quad.
    struct MeshArrays {
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector3> normals;
        std::vector<engine::Vector4> tangents;
        std::vector<int> triangles;
        std::vector<engine::Color> colors;
        std::vector<engine::Vector2> uv;
    };

    // Cancels background builds when the mesh is destroyed.
    engine::CancellationSource cancellationTokenSource;
    // A background build is running.
    bool asyncDrawing = false;
    engine::Ref<engine::MeshFilter> meshFilter;
    std::shared_ptr<engine::Mesh> mesh;
    // Ring size, read when the mesh is created; at least 1.
    int maxMarks = 1024;
    float groundOffset = 0.02f;
    // Compared with the squared distance to the predecessor.
    float minDistance = 0.1f;
    // Sections added since the last clean.
    int numMarks = 0;
    std::vector<MarkSection> skidmarks;
    // Sections changed since the last rebuild was scheduled.
    bool updated = false;

    // The new section's number; lastIndex unchanged when the position is too close to the
    // predecessor; -1 for a negative intensity or a zero position or normal. A predecessor that
    // the ring no longer holds (overwritten, or from before a clean) starts a new chain.
    int AddSkidMark(const engine::Vector3& pos, const engine::Vector3& normal, float intensity,
                    float width, int lastIndex);
    void Clean();
    // Bumped by every clean: chain numbers handed out before it mean nothing after it.
    std::uint64_t CleanCount() const { return cleanCount_; }

    // The mesh contents for a ring holding numMarks sections since its clean; reads nothing
    // else, so it may run on a worker.
    static MeshArrays BuildMesh(const std::vector<MarkSection>& ring, int numMarks);
    void ApplyMesh(MeshArrays arrays);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    void OnDestroy() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Routine DrawAsync();

    std::uint64_t cleanCount_ = 0;
    // Only the latest started background build may write the mesh.
    std::uint64_t buildSerial_ = 0;
};
