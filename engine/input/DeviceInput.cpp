#include "engine/input/DeviceInput.h"

namespace engine {

void DeviceInput::KeyDown(KeyCode key) {
    const int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) return;
    state_.SetKey(key, true);
    tappedKeys_[static_cast<std::size_t>(i)] = true;
}

void DeviceInput::KeyUp(KeyCode key) {
    state_.SetKey(key, false);
}

void DeviceInput::MouseButtonDown(int button) {
    if (button < 0 || button >= InputDeviceState::kMouseButtons) return;
    state_.mouseButtons[static_cast<std::size_t>(button)] = true;
    tappedButtons_[static_cast<std::size_t>(button)] = true;
}

void DeviceInput::MouseButtonUp(int button) {
    if (button < 0 || button >= InputDeviceState::kMouseButtons) return;
    state_.mouseButtons[static_cast<std::size_t>(button)] = false;
}

void DeviceInput::MouseMoved(Vector2 position, Vector2 delta) {
    state_.mousePosition = position;
    state_.mouseDelta += delta;
}

void DeviceInput::MouseScrolled(Vector2 notches) {
    state_.mouseScroll += notches;
}

void DeviceInput::SetControl(std::string_view path, float value) {
    state_.SetControl(path, value);
}

void DeviceInput::ReleaseAll() {
    InputDeviceState fresh;
    fresh.mousePosition = state_.mousePosition;
    state_ = fresh;
    tappedKeys_.fill(false);
    tappedButtons_.fill(false);
}

void DeviceInput::Poll(InputDeviceState& state) {
    InputDeviceState frame = state_;
    for (std::size_t i = 0; i < tappedKeys_.size(); ++i)
        frame.keys[i] = frame.keys[i] || tappedKeys_[i];
    for (std::size_t i = 0; i < tappedButtons_.size(); ++i)
        frame.mouseButtons[i] = frame.mouseButtons[i] || tappedButtons_[i];
    state.MergeFrom(frame);
    tappedKeys_.fill(false);
    tappedButtons_.fill(false);
    state_.mouseDelta = Vector2(0.0f);
    state_.mouseScroll = Vector2(0.0f);
}

}  // namespace engine
