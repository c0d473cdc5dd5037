#pragma once

#include <array>
#include <string_view>

#include "engine/input/IInputSource.h"

namespace engine {

// A source fed by a window's device events between frames: keys and mouse buttons as they go
// down and up, pointer moves, wheel turns and the controls of a gamepad by path. A press that is
// released again before the next poll still reads as held for that one frame, so a quick tap is
// never lost; its release shows in the frame after.
class DeviceInput : public IInputSource {
public:
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // 0 left, 1 right, 2 middle.
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    // Screen pixels from the lower-left corner; the moves add up until the next poll.
    void MouseMoved(Vector2 position, Vector2 delta);
    void MouseScrolled(Vector2 notches);
    // "<Gamepad>/leftStick/x", "<Gamepad>/buttonSouth", ...; 0 releases the control.
    void SetControl(std::string_view path, float value);
    // Everything released, as when the window loses the focus; the pointer stays where it is.
    void ReleaseAll();

    bool KeyHeld(KeyCode key) const { return state_.Key(key); }

    void Poll(InputDeviceState& state) override;

private:
    InputDeviceState state_;
    std::array<bool, kKeyCodeCount> tappedKeys_{};
    std::array<bool, InputDeviceState::kMouseButtons> tappedButtons_{};
};

}  // namespace engine
