#include "tests/engine/desktop/DesktopFixture.h"

#include <string>

namespace testing_support {

void DesktopFixture::SetUp() {
    if (!engine::desktop::DisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
    VehicleFixture::SetUp();
    OpenWindow();
}

void DesktopFixture::OpenWindow() {
    engine::desktop::FrontendOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.sound = false;
    options.vsync = false;
    std::string why;
    frontend = engine::desktop::Frontend::Open(options, &why);
    ASSERT_NE(frontend, nullptr) << why;
}

void DesktopFixture::TearDown() {
    frontend.reset();
    VehicleFixture::TearDown();
}

void DesktopFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(frontend->Frame(rt(), kFrame));
}

std::filesystem::path DesktopFixture::ScreenshotDir() {
#ifdef OVERTAKE_SCREENSHOT_DIR
    return OVERTAKE_SCREENSHOT_DIR;
#else
    return std::filesystem::temp_directory_path() / "overtake-screenshots";
#endif
}

engine::desktop::FrameImage DesktopFixture::Shoot(const std::string& name) {
    engine::desktop::FrameImage image = frontend->Capture();
    EXPECT_TRUE(image.WritePng(ScreenshotDir() / (name + ".png")));
    return image;
}

void DesktopFixture::PushMouse(Uint32 type, engine::Vector2 p) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(p.x);
    const int y = kHeight - static_cast<int>(p.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void DesktopFixture::PushKey(Uint32 type, SDL_Scancode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
}

}  // namespace testing_support
