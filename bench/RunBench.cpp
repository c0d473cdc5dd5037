// A whole run scene as the text run plays it: the player's car (the selected catalogue car with
// the whole framework chain) driven by the built-in driver through the gamepad input, the richest
// variant's traffic pool (every car steered, its lamps and wheels updated, its gap volume sensed),
// the road pool, the run manager and the HUD, headless on one core at one physics step per
// frame. Beside it, in the same run, the same car on the same road with no traffic and no HUD.
// Both report game seconds per wall second (median over 5 s chunks) and the ratio says what the
// traffic, the pools and the HUD cost on top of the car. Goal: the whole run at 100 times real
// time or better.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/RunScene.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game-scripts/run/CarDamage.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/RunDriver.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr int kChunkFrames = 250;
constexpr int kChunks = 12;
constexpr int kAloneScene = 90;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct RunScene {
    std::unique_ptr<engine::Runtime> rt;

    explicit RunScene(bool withTraffic) {
        engine::Log::SetConsoleEnabled(false);
        engine::RuntimeOptions options;
        options.threadedTasks = false;
        options.randomSeed = 1;
        options.dataFolder = std::filesystem::temp_directory_path() / "overtake-run-bench";
        std::filesystem::remove_all(options.dataFolder);
        rt = std::make_unique<engine::Runtime>(options);
        content::RegisterContent(*rt);
        const content::RunSceneSheet& richest = content::RunScenes().front();
        rt->RegisterScene(kAloneScene, "CarAlone", [&richest] {
            content::RunSceneSheet alone = richest;
            alone.traffic.clear();
            content::BuildRunScene(alone);
            for (engine::SceneObject* root : engine::Runtime::Get().ActiveScene().Roots())
                if (root->Name() == "HUD") engine::Destroy(root);
        });
        auto pad = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(pad);
        rt->LoadScene(withTraffic ? richest.index : kAloneScene);
        rt->TickFrames(3, kFrame);
        GameManager::Existing()->object().AddComponent<RunDriver>()->input = pad;
    }
    ~RunScene() {
        rt.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    // Game seconds per wall second over one chunk. The car is kept whole so a crash does not end
    // the run (and its time scale) half way.
    double Chunk() {
        GameManager* run = GameManager::Existing();
        const double gameStart = engine::Time::TimeSinceStartPrecise();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kChunkFrames; ++i) {
            if (run->carDamage) run->carDamage->health = 100.0f;
            rt->Tick(kFrame);
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return (engine::Time::TimeSinceStartPrecise() - gameStart) / wall;
    }
};

void BM_RunSceneAgainstCarAlone(benchmark::State& state) {
    std::vector<double> whole, alone;
    for (auto _ : state) {
        {
            RunScene scene(true);
            for (int i = 0; i < kChunks; ++i) whole.push_back(scene.Chunk());
        }
        {
            RunScene scene(false);
            for (int i = 0; i < kChunks; ++i) alone.push_back(scene.Chunk());
        }
    }
    const double run = Median(whole);
    const double car = Median(alone);
    state.counters["run_x_realtime"] = run;
    state.counters["car_alone_x_realtime"] = car;
    state.counters["ratio"] = car > 0.0 ? run / car : 0.0;
    std::printf(
        "run scene (car, %s traffic, road and HUD): %.0f x real time; the car alone on the road: "
        "%.0f x; ratio %.2f (goal: the run >= 100 x)\n",
        std::string(content::RunScenes().front().name).c_str(), run, car,
        car > 0.0 ? run / car : 0.0);
}
BENCHMARK(BM_RunSceneAgainstCarAlone)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
