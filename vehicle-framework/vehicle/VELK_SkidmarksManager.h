#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "vehicle-framework/core/VELK_Singleton.h"
#include "vehicle-framework/vehicle/VELK_Skidmarks.h"

// The scene's skid-mark meshes, one per ground-material entry at the same index, made from the
// entries' templates when the manager is created.
class VELK_SkidmarksManager : public VELK_Singleton<VELK_SkidmarksManager> {
public:
    // What the manager keeps for one wheel's chain between its calls: the ground its last call
    // named, and the clean count of that ground's mesh at its last section. Each wheel holds
    // its own, so wheels on different grounds do not break each other's chains.
    struct Chain {
        int groundIndex = 0;
        std::uint64_t cleanCount = 0;
    };

    std::vector<engine::Ref<VELK_Skidmarks>> skidmarks;
    // Per mesh, the section number its last AddSkidMark returned.
    std::vector<int> skidmarksIndexes;

    // Adds a section to the mesh of that ground. A wheel whose ground changed since its last call
    // gets -1 once (its chain breaks) and starts a chain in the other mesh on its next call; a
    // chain from before the mesh was cleaned starts anew. -1 for a ground outside the table.
    int AddSkidMark(const engine::Vector3& pos, const engine::Vector3& normal, float intensity,
                    float width, int lastIndex, int groundIndex, Chain& chain);
    void CleanSkidmarks();
    void CleanSkidmarks(int index);

    void OnCreate() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
