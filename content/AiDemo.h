#pragma once

#include <string_view>

#include "content/Scenes.h"
#include "engine/math/Types.h"

namespace engine {
class SceneObject;
}

namespace content {

// The circuit: two 160 m straights 100 m apart joined by half circles of 50 m radius, a road
// 12 m wide (its top at y = 0) over grass 5 cm lower. Cars run anticlockwise seen from above:
// up the straight at x = +50 towards +z, round the far turn, back down the straight at x = -50.
inline constexpr float kCircuitRadius = 50.0f;
inline constexpr float kCircuitStraight = 160.0f;
inline constexpr float kCircuitRoadWidth = 12.0f;
float CircuitLength();

// A point of the circuit `distance` metres along its centre line from the start (x = +50, z = 0)
// and `lateral` metres to the right of it, and the heading there (degrees of yaw).
void CircuitPoint(float distance, float lateral, engine::Vector3& position, float& heading);

// Road and grass as static boxes (the road marked walkable for the navigation mesh), the
// waypoints with their target speeds and a brake zone before the far turn.
void BuildAiCircuit();

// A reference car at rest on the road at a place of the circuit, with an input part and an
// add-on holder carrying either an AI driver on the circuit's waypoints or a recorder (the
// player's car, tagged "Player"). Built and woken as one batch.
engine::SceneObject* AddCircuitCar(float distance, float lateral, bool aiDriver);

// Where the demo's cars start: two AI cars on the near straight, the player's car across it.
inline constexpr float kAiCarStart[2][2] = {{40.0f, 2.5f}, {15.0f, -2.5f}};
inline constexpr float kPlayerCarStart[2] = {80.0f, 12.0f};

// The AI demo scene: the circuit, the two AI cars and the player's car with a scene manager and
// the player camera.
void BuildAiDemoScene();

}  // namespace content
