#include "engine/desktop/SdlDevices.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/PointerInput.h"

namespace engine::desktop {

namespace {

// Sticks rest a little off centre.
constexpr float kStickDeadZone = 0.12f;

}  // namespace

SdlDevices::SdlDevices() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }
}

SdlDevices::~SdlDevices() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

KeyCode SdlDevices::KeyFor(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0:
            return KeyCode::Digit0;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_INSERT:
            return KeyCode::Insert;
        case SDL_SCANCODE_HOME:
            return KeyCode::Home;
        case SDL_SCANCODE_END:
            return KeyCode::End;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PageDown;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_MINUS:
            return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS:
            return KeyCode::Equals;
        case SDL_SCANCODE_COMMA:
            return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD:
            return KeyCode::Period;
        case SDL_SCANCODE_SLASH:
            return KeyCode::Slash;
        case SDL_SCANCODE_SEMICOLON:
            return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return KeyCode::Quote;
        case SDL_SCANCODE_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
            return KeyCode::Backslash;
        case SDL_SCANCODE_GRAVE:
            return KeyCode::Backquote;
        default:
            return KeyCode::None;
    }
}

const char* SdlDevices::ButtonPath(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "<Gamepad>/buttonSouth";
        case SDL_CONTROLLER_BUTTON_B:
            return "<Gamepad>/buttonEast";
        case SDL_CONTROLLER_BUTTON_X:
            return "<Gamepad>/buttonWest";
        case SDL_CONTROLLER_BUTTON_Y:
            return "<Gamepad>/buttonNorth";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "<Gamepad>/select";
        case SDL_CONTROLLER_BUTTON_START:
            return "<Gamepad>/start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "<Gamepad>/leftStickPress";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "<Gamepad>/rightStickPress";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "<Gamepad>/leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "<Gamepad>/rightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "<Gamepad>/dpad/up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "<Gamepad>/dpad/down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "<Gamepad>/dpad/left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "<Gamepad>/dpad/right";
        default:
            return nullptr;
    }
}

const char* SdlDevices::AxisPath(SDL_GameControllerAxis axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return "<Gamepad>/leftStick/x";
        case SDL_CONTROLLER_AXIS_LEFTY:
            return "<Gamepad>/leftStick/y";
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return "<Gamepad>/rightStick/x";
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return "<Gamepad>/rightStick/y";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return "<Gamepad>/leftTrigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return "<Gamepad>/rightTrigger";
        default:
            return nullptr;
    }
}

void SdlDevices::Handle(const SDL_Event& e, float pixelsPerPointX, float pixelsPerPointY,
                        int pixelHeight) {
    auto toPixels = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * pixelsPerPointX,
                       static_cast<float>(pixelHeight) - static_cast<float>(y) * pixelsPerPointY);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) source_->KeyDown(KeyFor(e.key.keysym.scancode));
            break;
        case SDL_KEYUP:
            source_->KeyUp(KeyFor(e.key.keysym.scancode));
            break;
        case SDL_MOUSEMOTION: {
            const Vector2 p = toPixels(e.motion.x, e.motion.y);
            // Mouse axes count up and to the right, as the screen's y does.
            source_->MouseMoved(p, Vector2(static_cast<float>(e.motion.xrel) * pixelsPerPointX,
                                           -static_cast<float>(e.motion.yrel) * pixelsPerPointY));
            PointerInput::Move(p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button < 0) break;
            const Vector2 p = toPixels(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                source_->MouseButtonDown(button);
                if (button == 0) PointerInput::Press(p);
            } else {
                source_->MouseButtonUp(button);
                if (button == 0) PointerInput::Release();
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            source_->MouseScrolled(
                Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                source_->ReleaseAll();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* path =
                    ButtonPath(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                source_->SetControl(path, e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
            const char* path = AxisPath(axis);
            if (!path) break;
            float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            const bool trigger =
                axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            if (!trigger) {
                // SDL counts a stick's y downwards; bindings read up as positive.
                if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
                const float magnitude = std::fabs(v);
                v = magnitude < kStickDeadZone
                        ? 0.0f
                        : std::copysign((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), v);
            }
            source_->SetControl(path, v);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                source_->ReleaseAll();
                PointerInput::Release();
            }
            break;
        default:
            break;
    }
}

}  // namespace engine::desktop
