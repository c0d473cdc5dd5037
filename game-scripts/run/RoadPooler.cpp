#include "game-scripts/run/RoadPooler.h"

#include <algorithm>

#include "engine/core/ReferenceMap.h"
#include "engine/physics/Rigidbody.h"
#include "game-scripts/run/GameManager.h"

void RoadPooler::OnFrame() {
    if (!player) {
        if (GameManager* run = GameManager::Existing(); run && run->carRigidbody)
            player = &run->carRigidbody->transform();
        return;
    }
    if (roads.empty()) return;
    const std::size_t count = roads.size();
    const std::size_t index = static_cast<std::size_t>(nextRoadIndex) % count;
    engine::Transform* segment = roads[index].Get();
    if (!segment) return;
    if (player->Position().z <= segment->Position().z + roadLength + keepBehind * roadLength)
        return;

    // One length past the frontmost segment: with more than two segments the one after this in
    // the list is not the front.
    float front = segment->Position().z;
    for (const engine::Ref<engine::Transform>& road : roads)
        if (road) front = std::max(front, road->Position().z);
    engine::Vector3 position = segment->Position();
    position.z = front + roadLength;
    segment->SetPosition(position);
    nextRoadIndex = static_cast<std::int32_t>((index + 1) % count);

    if (startBarrier) {
        float rear = position.z;
        for (const engine::Ref<engine::Transform>& road : roads)
            if (road) rear = std::min(rear, road->Position().z);
        engine::Vector3 at = startBarrier->Position();
        at.z = rear;
        startBarrier->SetPosition(at);
    }
}

void RoadPooler::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(player);
    map.Remap(startBarrier);
    for (engine::Ref<engine::Transform>& road : roads) map.Remap(road);
}
