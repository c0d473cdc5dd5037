/*
 * Turns control paths into reads and writes of one frame's device values. Keyboard paths end in
 * the keys array, mouse paths in the button array or one of three vectors, and paths of other
 * devices in the controls map under their lower-case form. Writers and readers split a path the
 * same way and share the lookup helpers, so a value is read back through the mapping that stored
 * it. MergeFrom folds one state into another, and the order of merging decides whose pointer
 * position and acceleration remain.
 */
#include "engine/input/InputDeviceState.h"

#include <cmath>

#include "engine/input/InputControlPath.h"

namespace engine {

namespace {

constexpr float kPressPoint = 0.5f;

bool Is(std::string_view a, std::string_view b) {
    return InputControlPath::EqualsIgnoringCase(a, b);
}

// The result indexes mouseButtons; -1 tells the callers to try the mouse vectors next.
int MouseButtonIndex(std::string_view control) {
    if (Is(control, "leftButton")) return 0;
    if (Is(control, "rightButton")) return 1;
    if (Is(control, "middleButton")) return 2;
    return -1;
}

using VectorMember = Vector2 InputDeviceState::*;

// The mouse's two-axis controls and their components: the vector and which component (-1 both).
VectorMember MouseVector(std::string_view control, int& component) {
    // Stays -1 when there is no suffix, so "delta" selects the whole vector while "delta/y" gives
    // base "delta" and component 1.
    component = -1;
    std::string_view base = control;
    if (const auto slash = control.find('/'); slash != std::string_view::npos) {
        base = control.substr(0, slash);
        const std::string_view axis = control.substr(slash + 1);
        if (Is(axis, "x")) {
            component = 0;
        } else if (Is(axis, "y")) {
            component = 1;
        } else {
            // An unknown suffix rejects the path instead of falling back to the vector.
            // "delta/x/y" also ends here, because the split is at the first slash and leaves
            // "x/y".
            return nullptr;
        }
    }
    if (Is(base, "delta")) return &InputDeviceState::mouseDelta;
    if (Is(base, "position")) return &InputDeviceState::mousePosition;
    if (Is(base, "scroll")) return &InputDeviceState::mouseScroll;
    return nullptr;
}

}  // namespace

bool InputDeviceState::Key(KeyCode key) const {
    const int i = static_cast<int>(key);
    // Index 0 is KeyCode::None, which therefore reads as up. ReadControl relies on this when it
    // passes on the None of an unknown key name.
    return i > 0 && i < kKeyCodeCount && keys[static_cast<std::size_t>(i)];
}

void InputDeviceState::SetKey(KeyCode key, bool down) {
    const int i = static_cast<int>(key);
    if (i > 0 && i < kKeyCodeCount) keys[static_cast<std::size_t>(i)] = down;
}

bool InputDeviceState::SetControl(std::string_view path, float value) {
    const std::string_view device = InputControlPath::DeviceLayout(path);
    const std::string_view control = InputControlPath::ControlPart(path);
    if (device.empty() || control.empty()) return false;
    if (Is(device, "Keyboard")) {
        const KeyCode key = KeyFromControlName(control);
        if (key == KeyCode::None) return false;
        SetKey(key, std::fabs(value) >= kPressPoint);
        return true;
    }
    if (Is(device, "Mouse")) {
        if (const int b = MouseButtonIndex(control); b >= 0) {
            mouseButtons[static_cast<std::size_t>(b)] = std::fabs(value) >= kPressPoint;
            return true;
        }
        int component = -1;
        // One float can set one component, so a bare "delta" passes the lookup but fails the
        // component test and returns false.
        if (VectorMember v = MouseVector(control, component); v && component >= 0) {
            (this->*v)[component] = value;
            return true;
        }
        return false;
    }
    const std::string key = InputControlPath::ToLower(path);
    // A control at rest is removed, not stored as 0. Readers treat a missing entry as 0, so the
    // two look alike to them.
    if (value == 0.0f) {
        controls.erase(key);
    } else {
        controls[key] = Control{std::string(path), value};
    }
    return true;
}

bool InputDeviceState::SetControl(std::string_view path, Vector2 value) {
    const std::string_view device = InputControlPath::DeviceLayout(path);
    if (Is(device, "Mouse")) {
        int component = -1;
        VectorMember v = MouseVector(InputControlPath::ControlPart(path), component);
        // The reverse of the float overload: a path that already picks a component cannot take a
        // pair.
        if (!v || component >= 0) return false;
        this->*v = value;
        return true;
    }
    // "<Gamepad>/leftStick" with (0.3, 0) stores 0.3 under "/x" and erases "/y". A keyboard path
    // fails at the first call, since "w/x" names no key.
    const std::string base(path);
    return SetControl(base + "/x", value.x) && SetControl(base + "/y", value.y);
}

float InputDeviceState::ReadControl(std::string_view path) const {
    const std::string_view device = InputControlPath::DeviceLayout(path);
    const std::string_view control = InputControlPath::ControlPart(path);
    if (device.empty() || control.empty()) return 0.0f;
    if (Is(device, "Keyboard")) return Key(KeyFromControlName(control)) ? 1.0f : 0.0f;
    if (Is(device, "Mouse")) {
        if (const int b = MouseButtonIndex(control); b >= 0)
            return mouseButtons[static_cast<std::size_t>(b)] ? 1.0f : 0.0f;
        int component = -1;
        const VectorMember v = MouseVector(control, component);
        if (!v) return 0.0f;
        // A whole vector read as one value gives its length, so the direction of movement is lost.
        return component >= 0 ? (this->*v)[component] : glm::length(this->*v);
    }
    // An entry stored under the exact path wins over a value derived from its components.
    auto it = controls.find(InputControlPath::ToLower(path));
    if (it != controls.end()) return it->second.value;
    // A two-axis control read as one value reads its length.
    const Vector2 v = ReadControlVector2(path);
    return glm::length(v);
}

Vector2 InputDeviceState::ReadControlVector2(std::string_view path) const {
    const std::string_view device = InputControlPath::DeviceLayout(path);
    if (device.empty()) return Vector2(0.0f);
    if (Is(device, "Mouse")) {
        int component = -1;
        const VectorMember v = MouseVector(InputControlPath::ControlPart(path), component);
        if (v && component < 0) return this->*v;
    }
    const std::string base = InputControlPath::ToLower(path);
    auto part = [&](std::string_view name) {
        auto it = controls.find(base + "/" + std::string(name));
        return it == controls.end() ? 0.0f : it->second.value;
    };
    // Directions are consulted when both axes read 0. With right at 1 and up at 1 the result is
    // (1, 1), which is not scaled to unit length.
    const Vector2 axes(part("x"), part("y"));
    if (axes != Vector2(0.0f)) return axes;
    return Vector2(part("right") - part("left"), part("up") - part("down"));
}

void InputDeviceState::MergeFrom(const InputDeviceState& other) {
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = keys[i] || other.keys[i];
    for (std::size_t i = 0; i < mouseButtons.size(); ++i)
        mouseButtons[i] = mouseButtons[i] || other.mouseButtons[i];
    // Taken even when the other state holds the default (0, 0), so the last state merged decides
    // the pointer.
    mousePosition = other.mousePosition;
    mouseDelta += other.mouseDelta;
    mouseScroll += other.mouseScroll;
    if (other.accelerometerPresent) {
        accelerometerPresent = true;
        acceleration = other.acceleration;
    }
    for (const auto& [name, value] : other.axisValues) {
        // try_emplace leaves an existing entry alone, and the magnitudes then decide: -0.8
        // replaces 0.5, while a tie keeps the value already there.
        auto [it, added] = axisValues.try_emplace(name, value);
        if (!added && std::fabs(value) > std::fabs(it->second)) it->second = value;
    }
    for (const auto& [key, control] : other.controls) {
        auto [it, added] = controls.try_emplace(key, control);
        // The whole Control is copied, so the path spelling follows the winning value.
        if (!added && std::fabs(control.value) > std::fabs(it->second.value)) it->second = control;
    }
}

}  // namespace engine
