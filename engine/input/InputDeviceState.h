#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace engine {

// What the devices report for one frame. Sources fill a cleared state at the start of every
// frame; the input service keeps this frame's and the last frame's.
struct InputDeviceState {
    static constexpr int kMouseButtons = 3;  // left, right, middle

    // Controls of other devices (gamepads, ...) by path, keyed by the path in lower case.
    struct Control {
        std::string path;  // as the source wrote it
        float value = 0.0f;
    };

    std::array<bool, kKeyCodeCount> keys{};
    std::array<bool, kMouseButtons> mouseButtons{};
    Vector2 mousePosition{0.0f};
    Vector2 mouseDelta{0.0f};
    // Wheel turns this frame ("<Mouse>/scroll"), in notches.
    Vector2 mouseScroll{0.0f};
    bool accelerometerPresent = false;
    Vector3 acceleration{0.0f};
    // Analogue values of named axes, by axis name.
    std::map<std::string, float, std::less<>> axisValues;
    std::map<std::string, Control, std::less<>> controls;

    bool Key(KeyCode key) const;
    void SetKey(KeyCode key, bool down);

    // By path: "<Keyboard>/w" is a key (held from 0.5), "<Mouse>/leftButton" a mouse button,
    // "<Mouse>/delta/x" (or "scroll/y") a component, anything else a control of its own. False for
    // a path that names no device or a keyboard control that is no key.
    bool SetControl(std::string_view path, float value);
    bool SetControl(std::string_view path, Vector2 value);
    float ReadControl(std::string_view path) const;
    // A two-axis control: "<Mouse>/delta", "<Mouse>/position", "<Mouse>/scroll", or a stick or pad
    // whose components are "<path>/x" and "<path>/y", or "<path>/up", "down", "left" and "right".
    Vector2 ReadControlVector2(std::string_view path) const;

    // Several sources: keys and buttons held by any, deltas and scrolls added, other values by the
    // larger magnitude, the position and the accelerometer of the later source.
    void MergeFrom(const InputDeviceState& other);
};

}  // namespace engine
