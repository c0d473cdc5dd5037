/*
 * Keeps one persistent state that callers edit between frames and merges it into the engine's
 * state at each poll.
 */
#include "engine/input/ScriptedInput.h"

namespace engine {

void ScriptedInput::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= InputDeviceState::kMouseButtons) return;
    state_.mouseButtons[static_cast<std::size_t>(button)] = down;
}

void ScriptedInput::SetAxisRaw(std::string_view axis, float value) {
    state_.axisValues.insert_or_assign(std::string(axis), value);
}

void ScriptedInput::ClearAxisRaw(std::string_view axis) {
    if (auto it = state_.axisValues.find(axis); it != state_.axisValues.end())
        state_.axisValues.erase(it);
}

void ScriptedInput::SetAcceleration(Vector3 acceleration) {
    // MergeFrom skips the acceleration unless this flag is set.
    state_.accelerometerPresent = true;
    state_.acceleration = acceleration;
}

void ScriptedInput::ReleaseAll() {
    // Starting from a default state also drops the named axis values and the stored controls.
    InputDeviceState fresh;
    fresh.mousePosition = state_.mousePosition;
    fresh.accelerometerPresent = state_.accelerometerPresent;
    fresh.acceleration = state_.acceleration;
    state_ = fresh;
}

void ScriptedInput::Poll(InputDeviceState& state) {
    state.MergeFrom(state_);
    // Cleared after the merge, so a second poll does not add the same movement again.
    state_.mouseDelta = Vector2(0.0f);
    state_.mouseScroll = Vector2(0.0f);
}

}  // namespace engine
