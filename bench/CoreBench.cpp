// Frame dispatch of the engine loop against a bare virtual loop over the same objects, and the
// cost of a Ref read and of a routine resume.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

constexpr int kComponents = 10000;

struct Worker : engine::Component {
    float value = 0.0f;
    void OnFrame() override { value += 1.0f; }
};

struct BareBase {
    virtual ~BareBase() = default;
    virtual void OnFrame() = 0;
};
struct BareWorker : BareBase {
    float value = 0.0f;
    void OnFrame() override { value += 1.0f; }
};

std::unique_ptr<engine::Runtime> MakeRuntime() {
    engine::Log::SetConsoleEnabled(false);
    return std::make_unique<engine::Runtime>(bench::HeadlessOptions());
}

// A frame with no physics step due (time scale 0): what is left is dispatch.
void BM_FrameDispatch(benchmark::State& state) {
    auto rt = MakeRuntime();
    for (int i = 0; i < kComponents / 10; ++i) {
        engine::SceneObject* o = engine::SceneObject::Create("W");
        for (int k = 0; k < 10; ++k) o->AddComponent<Worker>();
    }
    engine::Time::SetTimeScale(0.0f);
    rt->Tick(1.0f / 60.0f);
    for (auto _ : state) rt->Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameDispatch)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<BareBase>> owned;
    std::vector<BareBase*> list;
    for (int i = 0; i < kComponents; ++i) {
        owned.push_back(std::make_unique<BareWorker>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (BareBase* b : list) b->OnFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BareVirtualLoop)->Unit(benchmark::kMicrosecond);

// Both sides in one benchmark, over the same components, so their ratio is measured under the
// same conditions: the loop's dispatch against calling each one's OnFrame through a bare vector.
void BM_FrameDispatchRatio(benchmark::State& state) {
    auto rt = MakeRuntime();
    std::vector<engine::Component*> list;
    for (int i = 0; i < kComponents / 10; ++i) {
        engine::SceneObject* o = engine::SceneObject::Create("W");
        for (int k = 0; k < 10; ++k) list.push_back(o->AddComponent<Worker>());
    }
    engine::Time::SetTimeScale(0.0f);
    rt->Tick(1.0f / 60.0f);
    using Clock = std::chrono::steady_clock;
    double ours = 0.0, bare = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        rt->Tick(1.0f / 60.0f);
        auto t1 = Clock::now();
        for (engine::Component* c : list) c->OnFrame();
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ours_us"] = 1e6 * ours / static_cast<double>(state.iterations());
    state.counters["bare_us"] = 1e6 * bare / static_cast<double>(state.iterations());
    state.counters["ratio"] = bare > 0.0 ? ours / bare : 0.0;
    state.counters["goal_ratio"] = 1.5;
}
BENCHMARK(BM_FrameDispatchRatio)->Unit(benchmark::kMicrosecond);

void BM_RefRead(benchmark::State& state) {
    auto rt = MakeRuntime();
    engine::Ref<Worker> ref = engine::SceneObject::Create("W")->AddComponent<Worker>();
    for (auto _ : state) {
        Worker* w = ref.Get();
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_RefRead)->Unit(benchmark::kNanosecond);

struct Looper : engine::Component {
    engine::Routine Loop() {
        for (;;) co_await engine::NextFrame();
    }
};

// One frame with 1,000 routines waiting for the next frame, less an empty frame, per routine.
void BM_RoutineResume(benchmark::State& state) {
    auto rt = MakeRuntime();
    auto* looper = engine::SceneObject::Create("L")->AddComponent<Looper>();
    constexpr int kRoutines = 1000;
    for (int i = 0; i < kRoutines; ++i) looper->StartRoutine(looper->Loop());
    engine::Time::SetTimeScale(0.0f);
    for (auto _ : state) rt->Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kRoutines);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

}  // namespace
