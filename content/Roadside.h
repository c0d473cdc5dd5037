#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "game-scripts/run/GameManager.h"

namespace content {

// What stands along a run's road: the markings, the shoulders, the guard rail on its posts,
// the country beyond and the street lamps. Every piece is a child of its road segment, so it
// moves with the segment when the road pool recycles it.
struct RoadLook {
    GameManager::Mode mode = GameManager::Mode::OneWay;
    GameManager::DayOrNight light = GameManager::DayOrNight::Day;
    // Lane centres in ascending x, as the traffic pool's lane markers stand.
    std::vector<float> laneX;
    float roadWidth = 16.0f;
    float segmentLength = 100.0f;
};

// The asphalt's colour for the light: darker when wet.
engine::Color AsphaltColour(GameManager::DayOrNight light);

// Adds the dressing to one segment (its origin at its start, the road's top at y = 0). The
// number picks the trees and buildings, so neighbouring segments differ.
void DressRoadSegment(engine::SceneObject& segment, int number, const RoadLook& look);

// Streaks of rain round the main camera, falling and streaming past as the camera moves.
void BuildRain();

}  // namespace content
