#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Keeps the road endless: the segment the player has left behind moves to the front. The road's
// rear end is closed: the start barrier stands across the start of the rearmost segment and
// moves up with it, so a car backing up meets a wall, never an open end.
class RoadPooler : public engine::Component {
public:
    // The player's car body; taken from the run when not set.
    engine::Ref<engine::Transform> player;
    // End to end along world z.
    std::vector<engine::Ref<engine::Transform>> roads;
    float roadLength = 100.0f;
    // Road kept behind the player past a segment's end before that segment is recycled, in
    // segment lengths; what is not kept behind is ahead.
    float keepBehind = 0.2f;
    // Across the road at its rear end; optional.
    engine::Ref<engine::Transform> startBarrier;
    std::int32_t nextRoadIndex = 0;

    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
