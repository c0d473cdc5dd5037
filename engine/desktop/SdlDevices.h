#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace engine {
class Slider;
}

namespace engine::desktop {

class UiRenderer;

// Turns SDL's device events into the engine's: the keyboard, mouse and game controllers feed one
// DeviceInput source (so named axes and action sets read them unchanged), and the left mouse
// button drives the UI's one pointer. Sliders follow the pointer while pressed, and a drop-down
// opens its list on a click and takes the option clicked next.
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
                int pixelHeight, UiRenderer& ui);

    // The pointer in screen pixels.
    Vector2 Pointer() const { return pointer_; }

    static KeyCode KeyFor(SDL_Scancode scancode);
    // "<Gamepad>/buttonSouth" and the like; null for a button no binding names.
    static const char* ButtonPath(SDL_GameControllerButton button);
    static const char* AxisPath(SDL_GameControllerAxis axis);

    // The pointer path a press at a screen point takes: an open drop-down list first, then the
    // drop-downs and sliders the engine's widgets leave to the platform, then the UI's pointer.
    void PressAt(Vector2 point, UiRenderer& ui);
    void MoveTo(Vector2 point);
    void Release();

private:
    void SlideTo(Vector2 point);

    std::shared_ptr<DeviceInput> source_ = std::make_shared<DeviceInput>();
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    Vector2 pointer_{0.0f};
    Ref<Slider> sliding_;
};

}  // namespace engine::desktop
