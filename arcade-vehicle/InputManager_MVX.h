#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace Tevrin {

class UiButton_MVX;

// The driver's three inputs from five keys or five on-screen buttons: steering and throttle
// smoothed, the handbrake as it is.
class InputManager_MVX : public engine::Component {
public:
    struct KeyboardInput {
        engine::KeyCode steerLeft = engine::KeyCode::A;
        engine::KeyCode steerRight = engine::KeyCode::D;
        engine::KeyCode accelerate = engine::KeyCode::W;
        engine::KeyCode decelerate = engine::KeyCode::S;
        engine::KeyCode handBrake = engine::KeyCode::Space;
    };

    struct MobileInput {
        engine::Ref<UiButton_MVX> steerLeft;
        engine::Ref<UiButton_MVX> steerRight;
        engine::Ref<UiButton_MVX> accelerate;
        engine::Ref<UiButton_MVX> decelerate;
        engine::Ref<UiButton_MVX> handBrake;
    };

    KeyboardInput keyboardInput;
    bool useMobileInput = false;
    MobileInput mobileInput;

    // Written only by this part, once per frame.
    // -1..1.
    float SteerInput = 0.0f;
    // -1..1; negative is reverse.
    float AccelerationInput = 0.0f;
    // 0 or 1.
    float HandbrakeInput = 0.0f;

    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace Tevrin
