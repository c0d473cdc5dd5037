#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/input/ScriptedInput.h"

// The built-in driver of the text run. It plays through the same input a player uses: each frame
// it writes a gamepad's triggers and stick into its input source, which the input manager reads
// the next frame. It keeps to its lane, moves out to pass slower traffic when the next lane of
// its own direction is clear, and brakes for what it cannot pass. It can still crash.
class RunDriver : public engine::Component {
public:
    std::shared_ptr<engine::ScriptedInput> input;
    // What it drives at on a clear road: above the score's 120 km/h.
    float cruiseKmh = 135.0f;
    // The lane it is keeping to or moving into; -1 until the car is known.
    int targetLane = -1;
    // Seconds before it may choose another lane.
    float laneHold = 0.0f;
    // Seconds spent nose to a standing car; past a second it backs off and looks further.
    float stuckTime = 0.0f;
    // Seconds of backing off left.
    float reverseTime = 0.0f;

    void OnFrame() override;
    void OnDisable() override;

private:
    void Release();
};
