#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/desktop/FrameImage.h"
#include "engine/desktop/Frontend.h"
#include "engine/math/Types.h"
#include "tests/support/VehicleFixture.h"

namespace testing_support {

// A hidden 1280 x 720 window over a fresh engine with the content registered; skipped where no
// display can open one. Events pushed into SDL's queue reach the engine at the next frame, as a
// player's would.
class DesktopFixture : public VehicleFixture {
public:
    // Under the build folder, where a person can look at what the tests drew.
    static std::filesystem::path ScreenshotDir();

protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override;
    void TearDown() override;
    // Opens the hidden window into `frontend`; a test that starts a second engine opens it again.
    void OpenWindow();

    // Frames of 1/60 s through the window: events, tick, sound, picture.
    void Frames(int count = 1);
    // Writes the last picture where a person can look at it, and returns it.
    engine::desktop::FrameImage Shoot(const std::string& name);

    // Mouse and keys as SDL reports them, at screen pixels from the lower-left corner.
    static void PushMouse(Uint32 type, engine::Vector2 screenPoint);
    static void PushKey(Uint32 type, SDL_Scancode key);

    std::unique_ptr<engine::desktop::Frontend> frontend;
};

}  // namespace testing_support
