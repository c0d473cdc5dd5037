// The desktop front end at 1280 x 720 under the machine's display (Xvfb and Mesa's software
// renderer in CI): the frame of a road scene with nine cars, a sun with shadows, a lamp and a
// canvas, and the game's richest run scene (the highway at night: ten traffic cars, every lamp
// lit, the HUD), each against an empty frame (no camera, no canvas: clearing, the blit to the
// window and the swap) in the same run, and the whole game frame with its tick. Medians of
// interleaved frames.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRuntime.h"
#include "bench/Timing.h"
#include "content/Assets.h"
#include "content/DesktopScene.h"
#include "content/Maps.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/desktop/Frontend.h"
#include "engine/desktop/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/RunDriver.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_DecalManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_NeonManager.h"

namespace {

constexpr int kFrames = 120;

using bench::Median;

// Up to the GPU's finish, not just the calls' return.
template <class F>
double TimeMs(F&& f) {
    return bench::Microseconds([&] {
               f();
               glFinish();
           }) /
           1000.0;
}

std::unique_ptr<engine::desktop::Frontend> OpenHiddenWindow(std::string* why) {
    engine::desktop::FrontendOptions window;
    window.hidden = true;
    window.sound = false;
    window.vsync = false;
    return engine::desktop::Frontend::Open(window, why);
}

struct FrameTimes {
    std::vector<double> full, empty, ticked;
};

// Each frame three ways: the picture, the same with the camera and the overlay hidden, and the
// game frame with its tick. afterPicture reads the renderer's figures of the picture.
template <class AfterPicture>
void TimeFrames(engine::desktop::Frontend& frontend, engine::Runtime& rt,
                engine::SceneObject& camera, engine::SceneObject& overlay, FrameTimes& times,
                AfterPicture&& afterPicture) {
    for (int i = 0; i < kFrames; ++i) {
        times.full.push_back(TimeMs([&] {
            frontend.Render();
            frontend.Present();
        }));
        afterPicture();
        camera.SetActive(false);
        overlay.SetActive(false);
        times.empty.push_back(TimeMs([&] {
            frontend.Render();
            frontend.Present();
        }));
        camera.SetActive(true);
        overlay.SetActive(true);
        times.ticked.push_back(TimeMs([&] { frontend.Frame(rt, 1.0f / 60.0f); }));
    }
}

void Count(benchmark::State& state, double full, double empty, double ticked) {
    state.counters["scene_ms"] = full;
    state.counters["empty_ms"] = empty;
    state.counters["renderer_ms"] = full - empty;
    state.counters["frame_with_tick_ms"] = ticked;
}

void BM_DesktopFrameAgainstEmptyFrame(benchmark::State& state) {
    if (!engine::desktop::DisplayAvailable()) {
        state.SkipWithError("no display to open a window on");
        return;
    }
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt(bench::HeadlessOptions());
    content::RegisterAssets();
    const content::DesktopScene scene = content::BuildDesktopScene(8);

    std::string why;
    auto frontend = OpenHiddenWindow(&why);
    if (!frontend) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) frontend->Frame(rt, 1.0f / 60.0f);

    FrameTimes times;
    int draws = 0;
    for (auto _ : state) {
        TimeFrames(*frontend, rt, scene.camera->object(), scene.canvas->object(), times,
                   [&] { draws = frontend->Scene().Stats().meshDraws; });
    }
    const double f = Median(times.full), e = Median(times.empty), t = Median(times.ticked);
    Count(state, f, e, t);
    std::printf(
        "desktop %dx%d: scene frame %.2f ms (%d mesh draws, shadows, UI); empty frame %.2f ms; "
        "renderer's share %.2f ms; whole frame with tick %.2f ms = %.0f fps (goal >= 60)\n",
        frontend->PixelWidth(), frontend->PixelHeight(), f, draws, e, f - e, t,
        t > 0.0 ? 1000.0 / t : 0.0);
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_DesktopFrameAgainstEmptyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The highway at night as a player sees it: the built-in driver at the wheel with the low beams
// on, a decal on each side of the car and its neon, the traffic pool's ten cars with their lamps
// and their lens flares, the HUD. The empty frame hides the player
// camera and the HUD; the game frame adds the tick (physics, traffic, the driver) to the picture.
void BM_DesktopRichestRunScene(benchmark::State& state) {
    if (!engine::desktop::DisplayAvailable()) {
        state.SkipWithError("no display to open a window on");
        return;
    }
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt(bench::HeadlessOptions());
    content::RegisterContent(rt);

    std::string why;
    auto frontend = OpenHiddenWindow(&why);
    if (!frontend) {
        state.SkipWithError(why.c_str());
        return;
    }
    rt.LoadScene(content::kHighwayNightScene);
    for (int i = 0; i < 5; ++i) frontend->Frame(rt, 1.0f / 60.0f);
    GameManager* run = GameManager::Existing();
    engine::Camera* camera = engine::Camera::Main();
    engine::Canvas* hud = engine::FindObjectOfType<engine::Canvas>();
    if (!run || !run->carRigidbody || !camera || !hud) {
        state.SkipWithError("the night run did not start");
        return;
    }
    auto pad = std::make_shared<engine::ScriptedInput>();
    engine::Input::AddSource(pad);
    run->object().AddComponent<RunDriver>()->input = pad;
    pad->Press(engine::KeyCode::L);
    frontend->Frame(rt, 1.0f / 60.0f);
    pad->Release(engine::KeyCode::L);
    if (auto* decals = engine::FindObjectOfType<VELK_VehicleUpgrade_DecalManager>();
        decals && !decals->decals.empty())
        for (int location = 0; location < 4; ++location)
            decals->UpgradeWithoutSave(location, decals->decals.back());
    if (auto* neon = engine::FindObjectOfType<VELK_VehicleUpgrade_NeonManager>();
        neon && !neon->neons.empty())
        neon->UpgradeWithoutSave(neon->neons.front());
    // Under way, with the pool's cars placed round the player.
    for (int i = 0; i < 180; ++i) frontend->Frame(rt, 1.0f / 60.0f);

    FrameTimes times;
    engine::desktop::SceneStats drawn;
    for (auto _ : state) {
        TimeFrames(*frontend, rt, camera->object(), hud->object(), times,
                   [&] { drawn = frontend->Scene().Stats(); });
    }
    const double f = Median(times.full), e = Median(times.empty), t = Median(times.ticked);
    Count(state, f, e, t);
    std::printf(
        "desktop night run %dx%d: picture %.2f ms (%d mesh draws, %d decal draws, %d flares, %d "
        "lamps, shadows, HUD) against an empty frame %.2f ms, ratio %.1f; renderer's share %.2f "
        "ms; whole frame with tick %.2f ms = %.0f fps (goal >= 60)\n",
        frontend->PixelWidth(), frontend->PixelHeight(), f, drawn.meshDraws, drawn.decalDraws,
        drawn.flares, drawn.lamps, e, e > 0.0 ? f / e : 0.0, f - e, t, t > 0.0 ? 1000.0 / t : 0.0);
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_DesktopRichestRunScene)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
