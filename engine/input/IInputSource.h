#pragma once

#include "engine/input/InputDeviceState.h"

namespace engine {

// A device behind the input service: scripted input in tests and the headless runner, later a
// real keyboard and gamepad. Polled once at the start of every frame, in the order the sources
// were added, into a state cleared for the frame.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void Poll(InputDeviceState& state) = 0;
};

}  // namespace engine
