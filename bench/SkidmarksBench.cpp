// A full rebuild of a skid-mark mesh whose ring is full (every section chained, so every slot
// draws a quad) against copying the same bytes into fresh arrays. Both in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchRuntime.h"
#include "bench/Timing.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"
#include "vehicle-framework/vehicle/VELK_Skidmarks.h"

namespace {

constexpr int kRounds = 2000;

template <class T>
std::vector<T> Copy(const std::vector<T>& from) {
    return std::vector<T>(from.begin(), from.end());
}

void BM_SkidmarksRebuildAgainstCopy(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt(bench::HeadlessOptions());
    auto* marks = engine::SceneObject::Create("Skidmarks")->AddComponent<VELK_Skidmarks>();
    int last = -1;
    // Two wheels' chains, weaving a little, over one and a half rings.
    for (int i = 0; i < marks->maxMarks * 3 / 4; ++i) {
        const float z = 1.0f + 0.5f * static_cast<float>(i);
        const float weave = 0.2f * static_cast<float>(i % 7);
        last = marks->AddSkidMark(engine::Vector3(-0.8f + weave, 0.0f, z),
                                  engine::Vector3(0.0f, 1.0f, 0.0f), 0.6f, 0.25f, last);
        last = marks->AddSkidMark(engine::Vector3(0.8f + weave, 0.0f, z),
                                  engine::Vector3(0.0f, 1.0f, 0.0f), 0.6f, 0.25f, last);
    }
    const VELK_Skidmarks::MeshArrays reference =
        VELK_Skidmarks::BuildMesh(marks->skidmarks, marks->numMarks);

    // Room for two rounds' arrays, then a block above them, so that freeing a round's arrays
    // does not hand pages back to the system for the next round to fault in again: the game's
    // heap is never at its top either.
    std::vector<char> pin;
    {
        VELK_Skidmarks::MeshArrays first =
            VELK_Skidmarks::BuildMesh(marks->skidmarks, marks->numMarks);
        VELK_Skidmarks::MeshArrays second = first;
        pin.resize(64);
    }
    benchmark::DoNotOptimize(pin.data());

    std::vector<double> rebuilds, copies;
    for (auto _ : state) {
        for (int r = 0; r < kRounds; ++r) {
            rebuilds.push_back(bench::Microseconds([&] {
                marks->ApplyMesh(VELK_Skidmarks::BuildMesh(marks->skidmarks, marks->numMarks));
            }));
            copies.push_back(bench::Microseconds([&] {
                VELK_Skidmarks::MeshArrays out{Copy(reference.vertices), Copy(reference.normals),
                                               Copy(reference.tangents), Copy(reference.triangles),
                                               Copy(reference.colors),   Copy(reference.uv)};
                benchmark::DoNotOptimize(out);
            }));
        }
    }
    const double rebuild = bench::Median(rebuilds), copy = bench::Median(copies);
    const double ratio = bench::Ratio(rebuild, copy);
    state.counters["rebuild_us"] = rebuild;
    state.counters["copy_us"] = copy;
    state.counters["ratio"] = ratio;
    std::printf(
        "skid-mark rebuild of %d quads, median: %.1f us (the mesh arrays built from the ring "
        "and applied); copying the same bytes %.1f us; ratio %.2f (goal <= 4)\n",
        static_cast<int>(reference.triangles.size() / 6), rebuild, copy, ratio);
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_SkidmarksRebuildAgainstCopy)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
