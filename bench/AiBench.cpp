// Twenty AI cars lapping the AI demo circuit (each the content's reference car with an input
// part and an AI driver: navigation agent, five obstacle rays, waypoint and pedal rules) against
// twenty player-driven framework cars (the same car with an input part fed by the input manager
// at full throttle, and an idle recorder) on the same circuit, stepped at 50 Hz with one frame
// per step; both sides run in one benchmark run, each reports the median time of a step and its
// frame per car, and the ratio is AI over player-driven. The other benchmarks time the navigation
// mesh build of the run scene (its road segments walkable, their barriers cutting the mesh), of
// a road five times as long, and of the demo circuit, each the median of several builds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchRuntime.h"
#include "bench/Timing.h"
#include "content/AiDemo.h"
#include "content/Assets.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshWalkable.h"
#include "engine/physics/BoxCollider.h"

namespace {

constexpr float kDt = 0.02f;
constexpr int kSteps = 500;
constexpr int kCars = 20;

template <class F>
double TimeMs(F&& f) {
    return bench::Microseconds(std::forward<F>(f)) / 1000.0;
}

using bench::Median;

engine::SceneObject* StaticBox(engine::Vector3 centre, engine::Vector3 size) {
    engine::SceneObject* box = engine::SceneObject::Create("Box");
    box->transform().SetPosition(centre);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    return box;
}

struct BenchRuntime : bench::KeyedRuntime {
    BenchRuntime() : KeyedRuntime(kDt) {}
};

// The circuit with twenty cars spread round it, settled; the player-driven ones get a wide
// field of grass, since they run straight on.
struct CircuitScene : BenchRuntime {
    explicit CircuitScene(bool aiDrivers) {
        content::BuildAiCircuit();
        for (int x = -6; x < 6; ++x)
            for (int z = -6; z < 7; ++z)
                if (x < -2 || x > 1 || z < -1 || z > 2)
                    StaticBox(engine::Vector3(50.0f + 100.0f * x, -0.55f, 30.0f + 100.0f * z),
                              engine::Vector3(100.0f, 1.0f, 100.0f));
        engine::NavMesh::Build();
        for (int i = 0; i < kCars; ++i)
            content::AddCircuitCar(content::CircuitLength() * i / kCars, i % 2 ? 2.5f : -2.5f,
                                   aiDrivers);
        rt->TickFrames(50, kDt);
        if (!aiDrivers) keys->Press(engine::KeyCode::W);
    }
};

void BM_AiCarAgainstPlayerDrivenCar(benchmark::State& state) {
    std::vector<double> ai, player;
    for (auto _ : state) {
        {
            CircuitScene scene(true);
            for (int i = 0; i < kSteps; ++i) ai.push_back(TimeMs([&] { scene.rt->Tick(kDt); }));
        }
        {
            CircuitScene scene(false);
            for (int i = 0; i < kSteps; ++i) player.push_back(TimeMs([&] { scene.rt->Tick(kDt); }));
        }
    }
    const double aiPerCar = Median(ai) / kCars;
    const double playerPerCar = Median(player) / kCars;
    const double ratio = bench::Ratio(aiPerCar, playerPerCar);
    state.counters["ai_per_car_us"] = aiPerCar * 1000.0;
    state.counters["player_per_car_us"] = playerPerCar * 1000.0;
    state.counters["ratio"] = ratio;
    std::printf(
        "AI cars, %d cars, %d steps: median %.1f us per car per step; player-driven framework "
        "car %.1f us; ratio %.2f\n",
        kCars, kSteps, aiPerCar * 1000.0, playerPerCar * 1000.0, ratio);
}
BENCHMARK(BM_AiCarAgainstPlayerDrivenCar)->Iterations(3)->Unit(benchmark::kMillisecond);

// The first run scene as it loads, with its road segments' surfaces walkable and their barriers
// obstacles.
void LoadRunScene() {
    engine::Runtime& runtime = engine::Runtime::Get();
    content::RegisterScenes(runtime);
    runtime.LoadScene(content::RunScenes().front().index);
    runtime.Tick(kDt);
    for (engine::SceneObject* root : runtime.AllRoots()) {
        if (root->Name().rfind("Road_", 0) != 0) continue;
        for (engine::Transform* piece : root->transform().Children())
            piece->object().AddComponent<engine::NavMeshWalkable>()->walkable =
                piece->object().Name() == "Surface";
    }
}

// Two kilometres of road: segments of 100 m, 14 m wide, walkable, between barriers that cut the
// mesh, over grass that is no ground for it.
void BuildRunSizedRoad() {
    engine::SceneObject* road = engine::SceneObject::Create("Road");
    road->AddComponent<engine::NavMeshWalkable>();
    engine::SceneObject* barriers = engine::SceneObject::Create("Barriers");
    barriers->AddComponent<engine::NavMeshWalkable>()->walkable = false;
    for (int i = 0; i < 20; ++i) {
        const float z = 50.0f + 100.0f * static_cast<float>(i);
        StaticBox(engine::Vector3(0.0f, -0.25f, z), engine::Vector3(14.0f, 0.5f, 100.0f))
            ->transform()
            .SetParent(&road->transform());
        for (float side : {-7.5f, 7.5f})
            StaticBox(engine::Vector3(side, 0.5f, z), engine::Vector3(0.4f, 1.0f, 100.0f))
                ->transform()
                .SetParent(&barriers->transform());
        for (float side : {-107.0f, 107.0f})
            StaticBox(engine::Vector3(side, -0.55f, z), engine::Vector3(200.0f, 1.0f, 100.0f));
    }
}

template <class Build>
void TimeBuilds(const char* what, Build&& build, benchmark::State& state, const char* counter) {
    std::vector<double> times;
    int tiles = 0, polygons = 0;
    for (auto _ : state) {
        BenchRuntime scene;
        build();
        for (int i = 0; i < 5; ++i) times.push_back(TimeMs([] { engine::NavMesh::Build(); }));
        tiles = engine::NavMesh::TileCount();
        polygons = engine::NavMesh::PolygonCount();
    }
    state.counters[counter] = Median(times);
    std::printf("navigation mesh of %s: median build %.1f ms, %d tiles, %d polygons\n", what,
                Median(times), tiles, polygons);
}

void BM_NavMeshBuildRunScene(benchmark::State& state) {
    TimeBuilds("the run scene", LoadRunScene, state, "run_scene_ms");
}
BENCHMARK(BM_NavMeshBuildRunScene)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_NavMeshBuildLongRoad(benchmark::State& state) {
    TimeBuilds("2 km of road", BuildRunSizedRoad, state, "long_road_ms");
}
BENCHMARK(BM_NavMeshBuildLongRoad)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_NavMeshBuildDemoCircuit(benchmark::State& state) {
    TimeBuilds("the AI demo circuit", content::BuildAiCircuit, state, "circuit_ms");
}
BENCHMARK(BM_NavMeshBuildDemoCircuit)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
