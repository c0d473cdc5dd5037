#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color32.h"
#include "engine/math/Types.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Tevrin {

// One mesh of skid marks in world space: a ring of mark sections, each continuing a mark drawn
// as a quad from its predecessor's edges to its own. The oldest sections are overwritten; the
// mesh is handed the arrays at most once per frame.
class Skidmarks : public engine::Component {
public:
    static constexpr int MaxSkidMarks = 2048;
    static constexpr float GroundOffset = 0.02f;
    static constexpr float MinDistance = 0.25f;
    static constexpr float MinSqrDistance = MinDistance * MinDistance;
    // A wheel further than about 0.79 m from its last section starts a new mark.
    static constexpr float MaxSqrDistance = 0.625f;

    struct SkidMarkSection {
        engine::Vector3 Pos{0.0f};
        engine::Vector3 Normal{0.0f};
        engine::Vector4 Tangent{0.0f};
        // Left and right edge points.
        engine::Vector3 Posl{0.0f};
        engine::Vector3 Posr{0.0f};
        engine::Color32 Colour;
        // The slot of the previous section of the same mark; -1 for a mark's first.
        int LastIndex = 0;
    };

    std::shared_ptr<engine::Material> skidmarksMaterial;
    // Metres; the controller sets its own width at creation.
    float SkidmarkWidth = 0.5f;
    int markIndex = 0;
    std::vector<SkidMarkSection> skidmarks;
    std::shared_ptr<engine::Mesh> marksMesh;
    engine::Ref<engine::MeshRenderer> mr;
    engine::Ref<engine::MeshFilter> mf;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector4> tangents;
    std::vector<engine::Color32> colors;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
    bool meshUpdated = false;
    bool haveSetBounds = false;
    engine::Color32 black{0, 0, 0, 255};

    // Adds a section; returns its slot, the last slot when the point is too close to it, or -1
    // when nothing was added. Opacity above 1 counts as 1.
    int AddSkidMark(const engine::Vector3& pos, const engine::Vector3& normal, float opacity,
                    int lastIndex);
    int AddSkidMark(const engine::Vector3& pos, const engine::Vector3& normal,
                    engine::Color32 colour, int lastIndex);

    void OnCreate() override;
    void OnStart() override;
    void OnAfterFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void UpdateSkidmarksMesh(int slot);
};

}  // namespace Tevrin
