// Ten arcade cars (four sphere casts, springs, sideways friction, wheel models, skid effects,
// gears, engine sound and nitro each) against ten of the content's reference cars (the whole
// framework chain on four wheel colliders) on the same demo course, both at full throttle on
// the flat, stepped at 50 Hz with one frame per step. Both sides run in the same benchmark run;
// each reports the median step time per car, and the ratio is arcade over framework.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchRuntime.h"
#include "bench/Timing.h"
#include "content/ArcadeDemo.h"
#include "content/Assets.h"
#include "content/ReferenceCar.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

constexpr float kDt = 0.02f;
constexpr int kSteps = 750;
constexpr int kCars = 10;

// Two rows on the flat before the ramps, clear of each other.
engine::Vector3 Start(int i) {
    return engine::Vector3(-40.0f + 10.0f * static_cast<float>(i % 5), 0.0f,
                           -450.0f + 20.0f * static_cast<float>(i / 5));
}

template <class F>
double TimeMs(F&& f) {
    return bench::Microseconds(std::forward<F>(f)) / 1000.0;
}

using bench::Median;

// The course and ten cars from one template, settled, then driving.
struct CourseScene : bench::KeyedRuntime {
    std::vector<engine::SceneObject*> cars;

    CourseScene(std::string_view path, float startHeight) : KeyedRuntime(kDt) {
        content::BuildArcadeCourse();
        const auto source = engine::Resources::Load<engine::Template>(path);
        for (int i = 0; i < kCars; ++i) {
            cars.push_back(engine::Instantiate(*source,
                                               Start(i) + engine::Vector3(0.0f, startHeight, 0.0f),
                                               engine::IdentityRotation()));
        }
        rt->TickFrames(50, kDt);
    }

    void Step() { rt->Tick(kDt); }
};

void BM_ArcadeCarAgainstFrameworkCar(benchmark::State& state) {
    std::vector<double> arcade, framework;
    for (auto _ : state) {
        {
            CourseScene scene(content::kArcadeCarPath, content::kArcadeCarStart[0].y);
            // Every arcade car reads the same keys.
            scene.keys->Press(engine::KeyCode::W);
            for (int i = 0; i < kSteps; ++i) arcade.push_back(TimeMs([&] { scene.Step(); }));
        }
        {
            CourseScene scene(content::kReferenceCarPath, 0.0f);
            for (engine::SceneObject* car : scene.cars)
                car->GetComponent<VELK_CarController>()->throttleInput_P = 1.0f;
            for (int i = 0; i < kSteps; ++i) framework.push_back(TimeMs([&] { scene.Step(); }));
        }
    }
    const double arcadePerCar = Median(arcade) / kCars;
    const double frameworkPerCar = Median(framework) / kCars;
    const double ratio = bench::Ratio(arcadePerCar, frameworkPerCar);
    state.counters["arcade_per_car_us"] = arcadePerCar * 1000.0;
    state.counters["framework_per_car_us"] = frameworkPerCar * 1000.0;
    state.counters["ratio"] = ratio;
    std::printf(
        "arcade car, %d cars, %d steps: median %.1f us per car per step; framework reference "
        "car %.1f us; ratio %.2f\n",
        kCars, kSteps, arcadePerCar * 1000.0, frameworkPerCar * 1000.0, ratio);
}
BENCHMARK(BM_ArcadeCarAgainstFrameworkCar)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
