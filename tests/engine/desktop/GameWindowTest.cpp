// The game itself in the window: the menu's pages by mouse, a run by keyboard, its panels, all
// read back from the picture a player would see.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/Maps.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game-scripts/MapButton.h"
#include "game-scripts/MapSelectButton.h"
#include "game-scripts/MapVariantButton.h"
#include "game-scripts/MapsPanel.h"
#include "game-scripts/OpenPageButton.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/garage/CustomizePanel.h"
#include "game-scripts/garage/VehicleManager.h"
#include "game-scripts/run/CarDamage.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/PausePanel.h"
#include "tests/engine/desktop/DesktopFixture.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::desktop::FrameImage;
using testing_support::DesktopFixture;

// Frames a scene load or a page change may take.
constexpr int kSettleFrames = 30;

int Brightest(const FrameImage::Pixel& p) {
    return std::max({p.r, p.g, p.b});
}

int Darkest(const FrameImage::Pixel& p) {
    return std::min({p.r, p.g, p.b});
}

// The road's asphalt under the sun, the rain or the lamps: grey, neither black nor white.
bool Asphalt(const FrameImage::Pixel& p) {
    return Brightest(p) - Darkest(p) < 24 && Brightest(p) > 25 && Brightest(p) < 200;
}

bool Differ(const FrameImage::Pixel& a, const FrameImage::Pixel& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
}

// A widget's rectangle in image rows and columns (rows from the top).
struct PixelRect {
    int x0, y0, x1, y1;
};

PixelRect OnImage(const engine::Component& widget, const FrameImage& image) {
    const auto r = widget.GetComponent<engine::RectTransform>()->ScreenRect();
    return {std::max(0, static_cast<int>(r.min.x)),
            std::max(0, image.height - static_cast<int>(r.Max().y)),
            std::min(image.width, static_cast<int>(r.Max().x)),
            std::min(image.height, image.height - static_cast<int>(r.min.y))};
}

// Light letters inside a label's rectangle.
int TextPixels(const engine::Text& label, const FrameImage& image) {
    const PixelRect r = OnImage(label, image);
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) count += Darkest(image.At(x, y)) > 215;
    return count;
}

bool Shown(const engine::Component* c) {
    return c && c->object().ActiveInHierarchy();
}

bool Shown(const engine::SceneObject* o) {
    return o && o->ActiveInHierarchy();
}

class GameWindow : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        if (IsSkipped()) return;
        content::RegisterScenes(rt());
    }

    int Scene() { return rt().ActiveScene().BuildIndex(); }

    void Load(int scene) {
        rt().LoadScene(scene);
        Frames(kSettleFrames);
        ASSERT_EQ(Scene(), scene);
    }

    // Frames until `done`, at most `frames` of them.
    bool FramesUntil(const std::function<bool()>& done, int frames = kSettleFrames) {
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        return done();
    }

    // A press and a release at the widget's centre, as a player clicks.
    void Click(const engine::Component& widget) {
        const Vector2 at = widget.GetComponent<engine::RectTransform>()->ScreenRect().Center();
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        Frames(1);
        PushMouse(SDL_MOUSEBUTTONUP, at);
        Frames(2);
    }

    template <class T>
    static T* Find(const std::function<bool(T&)>& match = [](T&) { return true; }) {
        for (T* t : engine::FindObjectsOfType<T>())
            if (match(*t)) return t;
        return nullptr;
    }

    static engine::Button* ButtonNamed(const std::string& name, const engine::SceneObject* under) {
        return Find<engine::Button>([&](engine::Button& b) {
            if (b.object().Name() != name) return false;
            for (const engine::Transform* t = &b.transform(); t; t = t->Parent())
                if (&t->object() == under) return true;
            return false;
        });
    }
};

TEST_F(GameWindow, TheMenuLeadsByMouseThroughTheGarageAndTheMapsIntoARun) {
    Load(content::kMenuScene);
    FrameImage menu = Shoot("menu");
    auto* play = Find<MapSelectButton>();
    ASSERT_NE(play, nullptr);
    EXPECT_GT(TextPixels(*play->GetComponentInChildren<engine::Text>(), menu), 100);

    // The garage page and back through its own button.
    auto* garageButton = Find<OpenPageButton>();
    ASSERT_NE(garageButton, nullptr);
    Click(*garageButton->GetComponent<engine::Button>());
    auto* customize = Find<CustomizePanel>();
    ASSERT_TRUE(Shown(customize));
    EXPECT_FALSE(Shown(play));
    Frames(10);
    Shoot("garage");
    Click(*ButtonNamed("BackButton", &customize->transform().Parent()->object()));
    EXPECT_FALSE(Shown(Find<CustomizePanel>()));
    ASSERT_TRUE(Shown(play));

    Click(*play->GetComponent<engine::Button>());
    ASSERT_TRUE(FramesUntil([&] { return Scene() == content::kMapSelectScene; }));
    Frames(5);
    const FrameImage maps = Shoot("map-select");
    auto* highway = Find<MapButton>(
        [](MapButton& b) { return b.mapNameText && b.mapNameText->text == "Highway"; });
    ASSERT_TRUE(Shown(highway)) << "the map page lists the maps";
    EXPECT_TRUE(Shown(Find<MapsPanel>()));
    EXPECT_GT(TextPixels(*highway->mapNameText, maps), 100);
    // Its picture: sky above, the road's grey below.
    ASSERT_TRUE(highway->mapImage);
    const PixelRect picture = OnImage(*highway->mapImage, maps);
    const auto sky = maps.At((picture.x0 + picture.x1) / 2, picture.y0 + 10);
    const auto road = maps.At((picture.x0 + picture.x1) / 2 + 20, picture.y1 - 10);
    EXPECT_GT(sky.b, sky.r + 60) << "blue sky at the top";
    EXPECT_LT(Brightest(road) - Darkest(road), 30) << "grey road at the bottom";

    Click(*highway->button);
    auto* night = Find<MapVariantButton>([](MapVariantButton& b) {
        return b.variantNameText && b.variantNameText->text == "Night";
    });
    ASSERT_TRUE(Shown(night));
    Shoot("map-variants");
    Click(*night->button);
    ASSERT_TRUE(FramesUntil([&] { return Scene() == content::kHighwayNightScene; }));
    ASSERT_TRUE(FramesUntil([] {
        const GameManager* run = GameManager::Existing();
        return run && run->carRigidbody;
    }));
}

TEST_F(GameWindow, TheCarOnTheGarageStandIgnoresTheDriveKeys) {
    Load(content::kMenuScene);
    const VehicleManager* garage = VehicleManager::Existing();
    ASSERT_TRUE(garage && garage->Vehicle);
    const Vector3 start = garage->Vehicle->transform().Position();
    for (SDL_Scancode key : {SDL_SCANCODE_W, SDL_SCANCODE_A}) PushKey(SDL_KEYDOWN, key);
    Frames(90);
    const Vector3 end = garage->Vehicle->transform().Position();
    EXPECT_LT(glm::length(end - start), 0.05f) << "the car stays on its stand";
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::W)) << "the keys did reach the game";
}

struct RunCase {
    const char* name;
    int scene;
    // The player switches the low beams on (L) before driving off.
    bool lamps;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

class GameWindowRun : public GameWindow, public testing::WithParamInterface<RunCase> {};

// Two game seconds on the throttle with the keyboard, then the picture: the road fills most of
// the lower half, the car is what sits near the middle, the HUD's labels carry letters.
TEST_P(GameWindowRun, ShowsTheRoadTheCarAndTheHudAfterTwoSecondsOnTheKeys) {
    Load(GetParam().scene);
    const GameManager* run = GameManager::Existing();
    ASSERT_TRUE(run && run->carRigidbody);
    if (GetParam().lamps) {
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_L);
        Frames(1);
        PushKey(SDL_KEYUP, SDL_SCANCODE_L);
    }
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
    Frames(120);
    PushKey(SDL_KEYUP, SDL_SCANCODE_W);
    Frames(1);
    EXPECT_GT(glm::length(run->carRigidbody->velocity()), 3.0f) << "the keys drive the car";
    const FrameImage image = Shoot(std::string("run-") + GetParam().name);

    int asphalt = 0;
    int below = 0;
    for (int y = image.height / 2; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x, ++below) asphalt += Asphalt(image.At(x, y));
    EXPECT_GT(asphalt, below / 2) << "the road fills most of the lower half";

    // The car is what vanishes when its renderers are switched off.
    std::vector<engine::MeshRenderer*> body =
        run->carRigidbody->GetComponentsInChildren<engine::MeshRenderer>();
    for (auto* r : body) r->SetEnabled(false);
    frontend->Render();
    const FrameImage without = frontend->Capture();
    for (auto* r : body) r->SetEnabled(true);
    long count = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Differ(image.At(x, y), without.At(x, y))) {
                ++count;
                sumX += x;
                sumY += y;
            }
    ASSERT_GT(count, image.width * image.height / 50) << "the car is in sight";
    EXPECT_NEAR(static_cast<double>(sumX) / count, image.width / 2.0, image.width * 0.1);
    EXPECT_NEAR(static_cast<double>(sumY) / count, image.height / 2.0, image.height * 0.25);

    // The lamps light what is in front of and behind the car.
    if (GetParam().lamps) {
        std::vector<engine::Light*> lamps =
            run->carRigidbody->GetComponentsInChildren<engine::Light>();
        for (auto* l : lamps) l->SetEnabled(false);
        frontend->Render();
        const FrameImage dark = frontend->Capture();
        for (auto* l : lamps) l->SetEnabled(true);
        long lit = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                lit += Brightest(image.At(x, y)) > Brightest(dark.At(x, y)) + 20;
        EXPECT_GT(lit, image.width * image.height / 20) << "the lamps light the road";
    }

    for (const engine::Text* label :
         {run->scoreText.Get(), run->distanceText.Get(), run->healthText.Get()}) {
        ASSERT_NE(label, nullptr);
        EXPECT_GT(TextPixels(*label, image), 60) << label->object().Name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, GameWindowRun,
    testing::Values(RunCase{"highway-day", content::kHighwayDayScene, false},
                    RunCase{"highway-night", content::kHighwayNightScene, true},
                    RunCase{"coast-day", content::kCoastRoadDayScene, false},
                    RunCase{"coast-rain", content::kCoastRoadRainScene, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(GameWindow, ClosingTheWindowEndsTheLoop) {
    Load(content::kMenuScene);
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    EXPECT_FALSE(frontend->Frame(rt(), kFrame));
    EXPECT_FALSE(frontend->Frame(rt(), kFrame)) << "and it stays closed";
}

// A game controller as SDL reports its axes: the right trigger drives, the left stick steers.
TEST_F(GameWindow, TheGamepadDrivesTheRun) {
    Load(content::kHighwayDayScene);
    const GameManager* run = GameManager::Existing();
    ASSERT_TRUE(run && run->carRigidbody);
    auto* car = run->carRigidbody->GetComponent<VELK_CarController>();
    auto pad = [](SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        SDL_PushEvent(&e);
    };
    pad(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Frames(90);
    EXPECT_GT(glm::length(run->carRigidbody->velocity()), 3.0f);
    pad(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frames(10);
    EXPECT_GT(car->steerInput_P, 0.5f) << "full right on the stick steers right";
    pad(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    pad(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    Frames(10);
    EXPECT_GT(car->brakeInput_P, 0.5f) << "the left trigger brakes";
}

TEST_F(GameWindow, PauseAndGameOverPanelsAnswerTheMouse) {
    Load(content::kHighwayDayScene);
    GameManager* run = GameManager::Existing();
    ASSERT_TRUE(run && run->carRigidbody);
    engine::SceneObject* hud = &run->scoreText->transform().Parent()->object();

    Click(*ButtonNamed("PauseButton", hud));
    auto* pause = Find<PausePanel>();
    ASSERT_TRUE(Shown(pause));
    EXPECT_LT(engine::Time::TimeScale(), 0.5f) << "the game slows to a near stop";
    Shoot("run-paused");
    Click(*ButtonNamed("ResumeButton", hud));
    EXPECT_FALSE(Shown(Find<PausePanel>()));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    // Restart plays the same run anew; the menu button goes back to the menu.
    struct Case {
        const char* button;
        int scene;
    };
    for (const Case c : {Case{"RestartButton", content::kHighwayDayScene},
                         Case{"MenuButton", content::kMenuScene}}) {
        SCOPED_TRACE(c.button);
        run = GameManager::Existing();
        ASSERT_TRUE(run && run->carDamage);
        run->carDamage->ApplyDamage(run->carDamage->health + 1.0f);
        ASSERT_TRUE(FramesUntil([&] { return Shown(run->gameOverPanel.Get()); }));
        Frames(5);
        if (c.scene == content::kMenuScene) Shoot("run-game-over");
        const FrameImage over = frontend->Capture();
        EXPECT_GT(TextPixels(*run->finalScore, over), 60);
        Click(*ButtonNamed(c.button, run->gameOverPanel.Get()));
        ASSERT_TRUE(FramesUntil([&] {
            const GameManager* now = GameManager::Existing();
            if (c.scene == content::kMenuScene) return Scene() == c.scene && !now;
            return Scene() == c.scene && now && !now->isGameOver && now->carRigidbody;
        }));
        Frames(kSettleFrames);
    }
    EXPECT_TRUE(Shown(Find<MapSelectButton>()));
}

}  // namespace
