#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/desktop/FrameImage.h"
#include "engine/desktop/SceneIndex.h"

struct SDL_Window;

namespace engine {
class Runtime;
}

namespace engine::desktop {

class SceneRenderer;
class SdlDevices;
class SoundSystem;
class TextCache;
class UiRenderer;

struct FrontendOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Overtake";
    bool vsync = true;
    // A window that is never shown: tests and benchmarks.
    bool hidden = false;
    bool sound = true;
    // When set, Run ticks `seconds` of game time in frames of `fixedFrame`, writes the last
    // picture to this PNG and returns; no vsync, so it runs as fast as it draws.
    std::filesystem::path screenshot;
    double seconds = 2.0;
    float fixedFrame = 1.0f / 60.0f;
    // Empty: DejaVu Sans from fonts-dejavu-core.
    std::filesystem::path font;
};

// Whether a window with an OpenGL 3.3 core context can be opened here.
bool DisplayAvailable();

// The game in a window: the loop ticks the Runtime from the real clock, then the sound follows
// the audio sources and the picture is drawn, the scene first and the canvases over it. The
// keyboard, mouse and game controllers are an input source of the engine and the left button the
// UI's pointer. Cameras and canvases are told the window's size in pixels before every tick.
class Frontend {
public:
    // None when no window or GL 3.3 context can be had; `error` says why.
    static std::unique_ptr<Frontend> Open(const FrontendOptions& options,
                                          std::string* error = nullptr);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // Until the window is closed or the game quits; a screenshot run stops after its seconds.
    // 0 on a clean end, 1 when the screenshot could not be written.
    int Run(Runtime& runtime);

    // One frame: window events, a tick of `frameSeconds`, the sound, the picture, presented.
    // False once the window was closed or the game asked to quit.
    bool Frame(Runtime& runtime, float frameSeconds);
    // Draws the current state without ticking (and without presenting).
    void Render();
    void Present();
    // The last picture drawn.
    FrameImage Capture() const;

    // Window events only: true while the window stays open.
    bool PumpEvents();

    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    SdlDevices& Devices() { return *devices_; }
    SceneRenderer& Scene() { return *scene_; }
    UiRenderer& Ui() { return *ui_; }
    // None when no sound device opened or sound is off.
    SoundSystem* Sound() { return sound_.get(); }

private:
    explicit Frontend(const FrontendOptions& options);
    void ResizeTarget();
    void TellSizes(bool walked);

    FrontendOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool vsync_ = false;
    bool closed_ = false;
    const Runtime* inputFor_ = nullptr;
    double drawnSeconds_ = 0.0;
    SceneIndex index_;
    int sizedWidth_ = 0;
    int sizedHeight_ = 0;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SdlDevices> devices_;
    std::unique_ptr<SoundSystem> sound_;
};

// The one call for `overtake play`: opens the window and runs the loop (or the screenshot run)
// on the given Runtime. 0 on a clean end; 1 when no window could be opened or the screenshot
// failed, with the reason logged.
int RunWindowed(Runtime& runtime, const FrontendOptions& options = {});

}  // namespace engine::desktop
