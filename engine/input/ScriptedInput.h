#pragma once

#include <string>
#include <string_view>

#include "engine/input/IInputSource.h"

namespace engine {

// Input written by a test or the headless runner between frames and read by the engine at the
// start of the next frame. Keys, buttons and controls stay as set until changed; a mouse
// movement is the movement of the next frame only.
class ScriptedInput : public IInputSource {
public:
    void Press(KeyCode key) { state_.SetKey(key, true); }
    void Release(KeyCode key) { state_.SetKey(key, false); }
    void SetMouseButton(int button, bool down);
    void SetMousePosition(Vector2 position) { state_.mousePosition = position; }
    void SetMouseDelta(Vector2 delta) { state_.mouseDelta = delta; }
    // An analogue value for a named axis, as a stick would give it; cleared by ClearAxisRaw.
    void SetAxisRaw(std::string_view axis, float value);
    void ClearAxisRaw(std::string_view axis);
    void SetAcceleration(Vector3 acceleration);
    void RemoveAccelerometer() { state_.accelerometerPresent = false; }
    // A control by path: "<Keyboard>/w", "<Gamepad>/leftStick/x", "<Gamepad>/buttonSouth",
    // "<Mouse>/leftButton". False for a path that names no control.
    bool SetControl(std::string_view path, float value) { return state_.SetControl(path, value); }
    bool SetControl(std::string_view path, Vector2 value) { return state_.SetControl(path, value); }
    // Everything released, no movement; the pointer stays where it is.
    void ReleaseAll();

    void Poll(InputDeviceState& state) override;

private:
    InputDeviceState state_;
};

}  // namespace engine
