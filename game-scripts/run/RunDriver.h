#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/ScriptedInput.h"

class KX_TrafficCar;

// The built-in driver of the text run. It plays through the same input a player uses: each frame
// it writes a gamepad's triggers and stick into its input source, which the input manager reads
// the next frame. It keeps to its lane, moves out to pass slower traffic when the next lane of
// its own direction is clear, and brakes for what it cannot pass. Stuck nose to a standing car,
// it backs off as far as it needs to steer past it and pulls out. It can still crash.
class RunDriver : public engine::Component {
public:
    enum class Recovery { None, BackingOff, PullingOut };

    std::shared_ptr<engine::ScriptedInput> input;
    // What it drives at on a clear road: above the score's 120 km/h.
    float cruiseKmh = 135.0f;
    // The lane it is keeping to or moving into; -1 until the car is known.
    int targetLane = -1;
    // Seconds before it may choose another lane.
    float laneHold = 0.0f;
    // Seconds spent stuck: standing while it wants to go.
    float stuckTime = 0.0f;
    // The speed along the road a frame ago, and how fast it has been changing lately, m/s².
    float lastSpeed = 0.0f;
    float speedTrend = 0.0f;
    // Getting away from a car it is stuck behind (or from whatever holds it).
    Recovery recovery = Recovery::None;
    // Seconds in the current step of the recovery.
    float recoveryTime = 0.0f;
    // Where backing off started, along the road.
    float backedFrom = 0.0f;
    // The car it is getting past, and on which side: +1 passes it on its right (+x), -1 left.
    engine::Ref<KX_TrafficCar> blocker;
    float passSide = 1.0f;
    // Back-offs in a row that did not get it past.
    int attempts = 0;

    void OnFrame() override;
    void OnDisable() override;

private:
    void Release();
};
