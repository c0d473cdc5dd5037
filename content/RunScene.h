#pragma once

namespace content {

struct RunSceneSheet;

// Lane centres across the road, in ascending x. On a two-way road the lanes left of the centre
// line carry the oncoming traffic.
inline constexpr float kLaneX[] = {-5.25f, -1.75f, 1.75f, 5.25f};
inline constexpr float kRoadLength = 100.0f;
inline constexpr int kRoadSegments = 5;
// Segment lengths of road kept behind the car: more than a camera and a wreck need, so the wall
// across the rear end moves up well out of sight.
inline constexpr float kRoadKeptBehind = 1.2f;
// The car starts in a lane that runs its way on both kinds of road.
inline constexpr float kSpawnX = 1.75f;
inline constexpr float kSpawnZ = 20.0f;

// The scene manager first, then the Global and save manager, the sun, the player camera, the
// road pool, the traffic pool with its lane markers, the spawn point, the run manager and the
// HUD with its pause and game-over panels.
void BuildRunScene(const RunSceneSheet& sheet);

}  // namespace content
