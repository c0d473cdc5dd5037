#include "engine/desktop/Frontend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/desktop/SceneRenderer.h"
#include "engine/desktop/SdlDevices.h"
#include "engine/desktop/SoundSystem.h"
#include "engine/desktop/TextCache.h"
#include "engine/desktop/UiRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"

namespace engine::desktop {

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
// Longer frames (a stall, a dragged window) are cut so the game never jumps.
constexpr float kLongestFrame = 0.25f;
// Without vsync or a target frame rate, the loop still leaves the processor some rest.
constexpr int kUncappedFrameRate = 144;

void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

bool DisplayNamed() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

bool DisplayAvailable() {
    static const bool available = [] {
        if (!DisplayNamed() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        RequestContext();
        SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        bool ok = false;
        if (w) {
            if (SDL_GLContext c = SDL_GL_CreateContext(w)) {
                ok = true;
                SDL_GL_DeleteContext(c);
            }
            SDL_DestroyWindow(w);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return ok;
    }();
    return available;
}

std::unique_ptr<Frontend> Frontend::Open(const FrontendOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (!DisplayNamed()) return fail("no display");
    if (SDL_InitSubSystem(kSubsystems) != 0) return fail(std::string("SDL: ") + SDL_GetError());
    std::unique_ptr<Frontend> f(new Frontend(options));
    RequestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    f->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!f->window_) return fail(std::string("no window: ") + SDL_GetError());
    f->context_ = SDL_GL_CreateContext(f->window_);
    if (!f->context_) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(f->window_, f->context_);
    f->vsync_ = options.vsync && options.screenshot.empty() && SDL_GL_SetSwapInterval(1) == 0;
    if (!f->vsync_) SDL_GL_SetSwapInterval(0);

    const std::filesystem::path font = options.font.empty() ? kDefaultFont : options.font;
    f->text_ = std::make_unique<TextCache>(font.string());
    if (!f->text_->IsOpen()) Log::Warning("Desktop: the font " + font.string() + " cannot be read");
    try {
        f->scene_ = std::make_unique<SceneRenderer>();
        f->ui_ = std::make_unique<UiRenderer>(*f->text_);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    f->devices_ = std::make_unique<SdlDevices>();
    if (options.sound) f->sound_ = SoundSystem::Open();
    f->ResizeTarget();
    return f;
}

Frontend::Frontend(const FrontendOptions& options) : options_(options) {}

Frontend::~Frontend() {
    if (inputFor_ && Runtime::Current() == inputFor_) Input::RemoveSource(devices_->Source().get());
    sound_.reset();
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        ui_.reset();
        scene_.reset();
        text_.reset();
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
        SDL_GL_DeleteContext(context_);
    }
    devices_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

// The picture is drawn into a framebuffer of our own, so a hidden window reads back exactly
// what a shown one would display.
void Frontend::ResizeTarget() {
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    pixelWidth_ = std::max(pixelWidth_, 1);
    pixelHeight_ = std::max(pixelHeight_, 1);
    if (pixelWidth_ == targetWidth_ && pixelHeight_ == targetHeight_ && framebuffer_) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colorBuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixelWidth_, pixelHeight_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixelWidth_, pixelHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetWidth_ = pixelWidth_;
    targetHeight_ = pixelHeight_;
}

// Cameras project into the window's pixels; a canvas keeps its authored height in canvas pixels
// and scales to the window's, its width following the window's shape. Written when a camera or
// canvas comes (the scene's structure changed) or the window's size did.
void Frontend::TellSizes(bool walked) {
    if (!walked && sizedWidth_ == pixelWidth_ && sizedHeight_ == pixelHeight_) return;
    sizedWidth_ = pixelWidth_;
    sizedHeight_ = pixelHeight_;
    for (Camera* camera : index_.cameras) {
        camera->pixelWidth = pixelWidth_;
        camera->pixelHeight = pixelHeight_;
    }
    for (Canvas* canvas : index_.rootCanvases) {
        if (canvas->size.y <= 0.0f) continue;
        canvas->scaleFactor = static_cast<float>(pixelHeight_) / canvas->size.y;
        canvas->size.x = static_cast<float>(pixelWidth_) / canvas->scaleFactor;
    }
}

bool Frontend::PumpEvents() {
    const float perPointX =
        windowWidth_ > 0 ? static_cast<float>(pixelWidth_) / windowWidth_ : 1.0f;
    const float perPointY =
        windowHeight_ > 0 ? static_cast<float>(pixelHeight_) / windowHeight_ : 1.0f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closed_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            ResizeTarget();
        devices_->Handle(e, perPointX, perPointY, pixelHeight_);
    }
    return !closed_;
}

bool Frontend::Frame(Runtime& runtime, float frameSeconds) {
    // A new Runtime starts with no input sources.
    if (inputFor_ != &runtime) {
        Input::AddSource(devices_->Source());
        inputFor_ = &runtime;
    }
    if (!PumpEvents()) return false;
    TellSizes(index_.Refresh());
    runtime.Tick(frameSeconds);
    drawnSeconds_ += frameSeconds;
    if (sound_) sound_->Update(frameSeconds);
    Render();
    Present();
    return !closed_ && !runtime.QuitRequested();
}

void Frontend::Render() {
    SDL_GL_MakeCurrent(window_, context_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // What the tick changed of the scene's structure.
    if (index_.Refresh()) TellSizes(true);
    scene_->Draw(index_, pixelWidth_, pixelHeight_, drawnSeconds_);
    ui_->Draw(index_, pixelWidth_, pixelHeight_, PointerInput::Position());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Frontend::Present() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, pixelWidth_, pixelHeight_, 0, 0, pixelWidth_, pixelHeight_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
}

FrameImage Frontend::Capture() const {
    FrameImage image;
    image.width = pixelWidth_;
    image.height = pixelHeight_;
    image.rgba.resize(static_cast<std::size_t>(pixelWidth_) * pixelHeight_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    glReadPixels(0, 0, pixelWidth_, pixelHeight_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const std::size_t row = static_cast<std::size_t>(pixelWidth_) * 4;
    for (int y = 0; y < pixelHeight_; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (pixelHeight_ - 1 - y)),
                    row, image.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    // The picture is opaque whatever the blending left in alpha.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

int Frontend::Run(Runtime& runtime) {
    if (!options_.screenshot.empty()) {
        const float frame = options_.fixedFrame > 0.0f ? options_.fixedFrame : 1.0f / 60.0f;
        const auto frames = static_cast<long>(std::ceil(options_.seconds / frame - 1e-6));
        for (long i = 0; i < frames; ++i)
            if (!Frame(runtime, frame)) break;
        if (!Capture().WritePng(options_.screenshot)) {
            Log::Error("Desktop: the screenshot " + options_.screenshot.string() +
                       " could not be written");
            return 1;
        }
        Log::Info("Desktop: screenshot written to " + options_.screenshot.string());
        return 0;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    float frame = 1.0f / 60.0f;
    while (Frame(runtime, frame)) {
        const int target = Time::TargetFrameRate();
        const int cap = target > 0 ? target : (vsync_ ? 0 : kUncappedFrameRate);
        if (cap > 0) {
            const auto due = last + std::chrono::duration<double>(1.0 / cap);
            std::this_thread::sleep_until(due);
        }
        const auto now = Clock::now();
        frame = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
        last = now;
    }
    return 0;
}

int RunWindowed(Runtime& runtime, const FrontendOptions& options) {
    std::string why;
    std::unique_ptr<Frontend> frontend = Frontend::Open(options, &why);
    if (!frontend) {
        Log::Error("Desktop: no window could be opened (" + why + ")");
        return 1;
    }
    return frontend->Run(runtime);
}

}  // namespace engine::desktop
