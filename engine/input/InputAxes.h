#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

// One named axis. A key axis moves towards its keys' target (+1, -1, or 0 when none or both are
// held) by `sensitivity` per second and falls back to 0 by `gravity` per second; with `snap`, a
// key of the other direction first jumps the value to 0. Values nearer 0 than `dead` read as 0.
// A mouse axis reads the frame's mouse movement times `sensitivity`, unsmoothed.
struct InputAxis {
    enum class Kind { Keys, MouseX, MouseY };

    std::string name;
    Kind kind = Kind::Keys;
    std::vector<KeyCode> positive;
    std::vector<KeyCode> negative;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    float dead = 0.001f;
    bool snap = false;
    bool invert = false;
};

// The named axes the game reads: "Horizontal", "Vertical", "Mouse X" and "Mouse Y" by default;
// content defines its own at start-up.
class InputAxes {
public:
    InputAxes();

    // Replaces an axis of the same name.
    void Define(InputAxis axis);
    const InputAxis* Find(std::string_view name) const;
    const std::vector<InputAxis>& All() const { return axes_; }

private:
    std::vector<InputAxis> axes_;
};

}  // namespace engine
