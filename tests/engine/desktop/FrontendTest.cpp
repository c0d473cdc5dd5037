#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "content/DesktopScene.h"
#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/desktop/Frontend.h"
#include "engine/desktop/SceneRenderer.h"
#include "engine/desktop/SdlDevices.h"
#include "engine/desktop/UiRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/desktop/DesktopFixture.h"

namespace {

using content::DesktopScene;
using engine::Vector2;
using engine::desktop::FrameImage;
using testing_support::DesktopFixture;

// What a binding authored in content would call.
class ClickCounter : public engine::Component {
public:
    int clicks = 0;
    void Count() { ++clicks; }
    static void DeclareMethods(engine::MethodTable& table) {
        table.Add("Count", &ClickCounter::Count);
    }
};

bool Grey(const FrameImage::Pixel& p) {
    const int hi = std::max({p.r, p.g, p.b});
    const int lo = std::min({p.r, p.g, p.b});
    return hi - lo < 20 && hi > 40 && hi < 190;
}

bool Red(const FrameImage::Pixel& p) {
    return p.r > 70 && p.r > 2 * p.g && p.r > 2 * p.b;
}

// The rectangle of a widget in image rows and columns (rows from the top).
struct PixelRect {
    int x0, y0, x1, y1;
};

PixelRect OnImage(const engine::Component& widget, int height) {
    const auto r = widget.GetComponent<engine::RectTransform>()->ScreenRect();
    return {static_cast<int>(r.min.x), height - static_cast<int>(r.Max().y),
            static_cast<int>(r.Max().x), height - static_cast<int>(r.min.y)};
}

Vector2 Centre(const engine::Component& widget) {
    return widget.GetComponent<engine::RectTransform>()->ScreenRect().Center();
}

class DesktopPicture : public DesktopFixture {};

TEST_F(DesktopPicture, ShowsTheRoadTheCarAndTheLabels) {
    const DesktopScene scene = content::BuildDesktopScene();
    Frames(60);
    const FrameImage image = Shoot("desktop-scene");
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    int roadBelow = 0;
    int below = 0;
    long redCount = 0;
    long redX = 0;
    long redY = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.At(x, y);
            if (y >= image.height / 2) {
                ++below;
                roadBelow += Grey(p);
            }
            if (Red(p)) {
                ++redCount;
                redX += x;
                redY += y;
            }
        }
    }
    EXPECT_GT(roadBelow, below * 6 / 10) << "the road fills most of the lower half";
    ASSERT_GT(redCount, image.width * image.height / 100) << "the car is in sight";
    EXPECT_NEAR(static_cast<double>(redX) / redCount, image.width / 2.0, image.width * 0.08);
    EXPECT_NEAR(static_cast<double>(redY) / redCount, image.height / 2.0, image.height * 0.25);

    // Light letters on the dark panel, inside the label's own rectangle.
    const PixelRect r = OnImage(*scene.label, image.height);
    int letters = 0;
    int panel = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const auto p = image.At(x, y);
            letters += std::min({p.r, p.g, p.b}) > 170;
            panel += std::max({p.r, p.g, p.b}) < 60;
        }
    }
    EXPECT_GT(letters, 150);
    EXPECT_GT(panel, (r.x1 - r.x0) * (r.y1 - r.y0) / 3);
}

TEST_F(DesktopPicture, MeshesAreUploadedOnceAndAgainWhenTheyChange) {
    const DesktopScene scene = content::BuildDesktopScene();
    Frames(2);
    auto& meshes = frontend->Scene().Meshes();
    const auto uploads = meshes.UploadCount();
    Frames(3);
    EXPECT_EQ(meshes.UploadCount(), uploads);

    auto* filter = scene.car->GetComponentInChildren<engine::MeshFilter>();
    // A mesh of its own (the car's damage part may already have given the body its copies): one
    // more upload.
    auto own = std::make_shared<engine::Mesh>(*filter->sharedMesh());
    filter->SetMesh(own);
    Frames(1);
    EXPECT_EQ(meshes.UploadCount(), uploads + 1);
    std::vector<engine::Vector3> dented = own->vertices();
    dented[0].y -= 0.1f;
    own->SetVertices(std::move(dented));
    Frames(2);
    EXPECT_EQ(meshes.UploadCount(), uploads + 2);
}

TEST_F(DesktopPicture, EmptySceneDrawsSkyOnlyAndTheUiScalesWithTheWindow) {
    engine::SceneObject* ui = engine::SceneObject::Create("Canvas");
    auto* canvas = ui->AddComponent<engine::Canvas>();
    canvas->size = {1920.0f, 1080.0f};
    ui->AddComponent<engine::RectTransform>();
    Frames(1);
    // The canvas keeps its authored height and takes the window's shape.
    EXPECT_FLOAT_EQ(canvas->scaleFactor, kHeight / 1080.0f);
    EXPECT_FLOAT_EQ(canvas->size.x, kWidth / canvas->scaleFactor);
    const FrameImage image = frontend->Capture();
    const auto corner = image.At(0, 0);
    const auto middle = image.At(kWidth / 2, kHeight / 2);
    EXPECT_EQ(corner.r, middle.r);
    EXPECT_EQ(corner.b, middle.b);
}

class DesktopPointer : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        if (IsSkipped()) return;
        scene = content::BuildDesktopScene();
        counter = scene.button->object().AddComponent<ClickCounter>();
        scene.button->onClick.Add(counter, "Count");
        Frames(1);
    }

    DesktopScene scene;
    ClickCounter* counter = nullptr;
};

TEST_F(DesktopPointer, ClicksAndDragsReachTheWidgets) {
    struct Case {
        const char* what;
        Vector2 moveBy;
        int clicks;
    };
    // The UI's drag threshold is 10 pixels: a small wobble is still a click.
    const Case cases[] = {
        {"a plain click", {0.0f, 0.0f}, 1},
        {"a click that wobbles", {4.0f, 3.0f}, 1},
        {"a drag off the button", {0.0f, 120.0f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        counter->clicks = 0;
        const Vector2 at = Centre(*scene.button);
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        Frames(1);
        PushMouse(SDL_MOUSEMOTION, at + c.moveBy);
        PushMouse(SDL_MOUSEBUTTONUP, at + c.moveBy);
        Frames(1);
        EXPECT_EQ(counter->clicks, c.clicks);
    }
    Shoot("desktop-pointer");
}

TEST_F(DesktopPointer, SlidersFollowThePointerAndDropdownsTakeTheOptionClicked) {
    const auto track = scene.slider->GetComponent<engine::RectTransform>()->ScreenRect();
    const Vector2 start(track.min.x + track.size.x * 0.1f, track.Center().y);
    PushMouse(SDL_MOUSEBUTTONDOWN, start);
    Frames(1);
    EXPECT_NEAR(scene.slider->Value(), 0.1f, 0.02f);
    PushMouse(SDL_MOUSEMOTION, {track.min.x + track.size.x * 0.9f, track.Center().y + 30.0f});
    PushMouse(SDL_MOUSEBUTTONUP, {track.min.x + track.size.x * 0.9f, track.Center().y + 30.0f});
    Frames(1);
    EXPECT_NEAR(scene.slider->Value(), 0.9f, 0.02f);

    engine::SceneObject* box = engine::SceneObject::Create("Quality");
    box->transform().SetParent(&scene.canvas->transform());
    auto* rect = box->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {0.0f, 100.0f};
    rect->sizeDelta = {240.0f, 40.0f};
    box->AddComponent<engine::Image>()->color = engine::Color(0.2f, 0.2f, 0.25f, 1.0f);
    auto* dropdown = box->AddComponent<engine::Dropdown>();
    dropdown->options = {{"Low", nullptr}, {"Medium", nullptr}, {"High", nullptr}};
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONDOWN, Centre(*dropdown));
    PushMouse(SDL_MOUSEBUTTONUP, Centre(*dropdown));
    Frames(1);
    ASSERT_EQ(engine::PointerInput::OpenDropdown(), dropdown);
    Shoot("desktop-dropdown-open");
    // The list hangs below the box, one row per option.
    const Vector2 third = Centre(*dropdown) - Vector2(0.0f, 3.0f * rect->sizeDelta.y);
    PushMouse(SDL_MOUSEBUTTONDOWN, third);
    PushMouse(SDL_MOUSEBUTTONUP, third);
    Frames(1);
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(engine::PointerInput::OpenDropdown(), nullptr);
}

class DesktopKeys : public DesktopFixture {};

TEST_F(DesktopKeys, KeysReachTheInputServiceAndItsAxes) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
    Frames(1);
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::W));
    EXPECT_GT(engine::Input::GetAxisRaw("VELK_Throttle"), 0.5f);
    Frames(1);
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::W));
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::W));
    PushKey(SDL_KEYUP, SDL_SCANCODE_W);
    Frames(1);
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::W));
    EXPECT_FLOAT_EQ(engine::Input::GetAxisRaw("VELK_Throttle"), 0.0f);
}

TEST(DesktopKeyMap, NamesTheKeysAndPadControlsTheBindingsUse) {
    using engine::desktop::SdlDevices;
    EXPECT_EQ(SdlDevices::KeyFor(SDL_SCANCODE_W), engine::KeyCode::W);
    EXPECT_EQ(SdlDevices::KeyFor(SDL_SCANCODE_1), engine::KeyCode::Digit1);
    EXPECT_EQ(SdlDevices::KeyFor(SDL_SCANCODE_0), engine::KeyCode::Digit0);
    EXPECT_EQ(SdlDevices::KeyFor(SDL_SCANCODE_LSHIFT), engine::KeyCode::LeftShift);
    EXPECT_EQ(SdlDevices::KeyFor(SDL_SCANCODE_F12), engine::KeyCode::F12);
    EXPECT_STREQ(SdlDevices::ButtonPath(SDL_CONTROLLER_BUTTON_A), "<Gamepad>/buttonSouth");
    EXPECT_STREQ(SdlDevices::ButtonPath(SDL_CONTROLLER_BUTTON_DPAD_UP), "<Gamepad>/dpad/up");
    EXPECT_STREQ(SdlDevices::AxisPath(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), "<Gamepad>/rightTrigger");
    EXPECT_STREQ(SdlDevices::AxisPath(SDL_CONTROLLER_AXIS_LEFTX), "<Gamepad>/leftStick/x");
}

class DesktopScreenshot : public testing_support::VehicleFixture {};

TEST_F(DesktopScreenshot, RunsTheGivenSecondsAndWritesAPng) {
    if (!engine::desktop::DisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
    content::BuildDesktopScene();
    engine::desktop::FrontendOptions options;
    options.hidden = true;
    options.sound = false;
    options.seconds = 0.5;
    options.screenshot = DesktopFixture::ScreenshotDir() / "desktop-run.png";
    std::filesystem::remove(options.screenshot);
    const auto framesBefore = engine::Time::FrameCount();
    EXPECT_EQ(engine::desktop::RunWindowed(rt(), options), 0);
    EXPECT_EQ(engine::Time::FrameCount() - framesBefore, 30);
    std::ifstream png(options.screenshot, std::ios::binary);
    char signature[4] = {};
    png.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
