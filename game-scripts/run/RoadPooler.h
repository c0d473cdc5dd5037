#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Keeps the road endless: the segment the player has left behind moves to the front.
class RoadPooler : public engine::Component {
public:
    // The player's car body; taken from the run when not set.
    engine::Ref<engine::Transform> player;
    // End to end along world z.
    std::vector<engine::Ref<engine::Transform>> roads;
    float roadLength = 100.0f;
    std::int32_t nextRoadIndex = 0;

    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
