#include "arcade-vehicle/InputManager_MVX.h"

#include "arcade-vehicle/UiButton_MVX.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Conventions.h"

namespace Tevrin {

namespace {

float Held(engine::KeyCode key) {
    return engine::Input::GetKey(key) ? 1.0f : 0.0f;
}

// A button that is not there is a button nobody presses.
float Held(const engine::Ref<UiButton_MVX>& button) {
    const UiButton_MVX* b = button.Get();
    return b && b->isPressed ? 1.0f : 0.0f;
}

}  // namespace

void InputManager_MVX::OnFrame() {
    const float dt = engine::Time::DeltaTime();

    float steer = 0.0f;
    float throttle = 0.0f;
    float handbrake = 0.0f;
    if (useMobileInput) {
        steer = Held(mobileInput.steerRight) - Held(mobileInput.steerLeft);
        throttle = Held(mobileInput.accelerate) - Held(mobileInput.decelerate);
        handbrake = Held(mobileInput.handBrake);
    } else {
        steer = Held(keyboardInput.steerRight) - Held(keyboardInput.steerLeft);
        throttle = Held(keyboardInput.accelerate) - Held(keyboardInput.decelerate);
        handbrake = Held(keyboardInput.handBrake);
    }

    // Letting go cuts the throttle at once: the controller's rolling resistance needs exactly 0.
    if (throttle != 0.0f)
        AccelerationInput += (throttle - AccelerationInput) * engine::Clamp01(15.0f * dt);
    else
        AccelerationInput = 0.0f;

    HandbrakeInput = handbrake;

    // The wheel comes back to centre faster than it turns in.
    const float rate = steer != 0.0f ? 15.0f : 25.0f;
    SteerInput += (steer - SteerInput) * engine::Clamp01(rate * dt);
}

void InputManager_MVX::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(mobileInput.steerLeft);
    map.Remap(mobileInput.steerRight);
    map.Remap(mobileInput.accelerate);
    map.Remap(mobileInput.decelerate);
    map.Remap(mobileInput.handBrake);
}

}  // namespace Tevrin
