#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "engine/input/DeviceInput.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace engine::desktop {

// Turns SDL's device events into the engine's: the keyboard, mouse and game controllers feed one
// DeviceInput source (so named axes and action sets read them unchanged), and the left mouse
// button is the UI's pointer (`PointerInput`: presses, slider drags, drop-down lists).
class SdlDevices {
public:
    SdlDevices();
    ~SdlDevices();
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;

    const std::shared_ptr<DeviceInput>& Source() const { return source_; }

    // `toPixels` turns window coordinates (top-left origin) into screen pixels from the
    // lower-left corner, as the UI counts them.
    void Handle(const SDL_Event& event, float pixelsPerPointX, float pixelsPerPointY,
                int pixelHeight);

    static KeyCode KeyFor(SDL_Scancode scancode);
    // "<Gamepad>/buttonSouth" and the like; null for a button no binding names.
    static const char* ButtonPath(SDL_GameControllerButton button);
    static const char* AxisPath(SDL_GameControllerAxis axis);

private:
    std::shared_ptr<DeviceInput> source_ = std::make_shared<DeviceInput>();
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace engine::desktop
