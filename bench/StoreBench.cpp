// The save store with a 100 MB save: one load of the vehicle list and one save of it, each side
// in a child process of its own so that its peak memory is its own. Ours goes through SaveStore
// (open, Load of "Vehicles", Batch of "Progression" and "Vehicles"); the bare side does the least
// any tree-based store does with nlohmann: parse the file, read the list into records, build a
// tree of them and dump it. Both report the peak memory above their start and the time taken;
// the ratio is ours over bare.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataFolder.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/SaveStore.h"

namespace {

// The shape of the game's vehicle record.
struct Springs {
    float frontCampber = -1.0f, rearCampber = -0.5f, frontHeight = 0.2f, rearHeight = 0.18f,
          frontOffset = -0.05f, rearOffset = 0.05f;
};
ENGINE_JSON_RECORD(Springs, frontCampber, rearCampber, frontHeight, rearHeight, frontOffset,
                   rearOffset);
struct Vehicle {
    int color = 3;
    std::string Pathf = "Vehicles/TouringEstate";
    int index = 2;
    float Speed = 190.5f, Acceleration = 8.25f;
    std::shared_ptr<Springs> SuspensionData = std::make_shared<Springs>();
    float Power = 320.0f, Steering = 0.35f, Grip = 1.15f, Mass = 1480.0f, Suspension = 35000.0f,
          GearShiftDelay = 0.2f, FinalGearRario = 3.7f;
};
ENGINE_JSON_RECORD(Vehicle, color, Pathf, index, Speed, Acceleration, SuspensionData, Power,
                   Steering, Grip, Mass, Suspension, GearShiftDelay, FinalGearRario);
struct Progression {
    int selectedVehicle = 2;
    float money = 182.0f, xp = 18.2f;
};
ENGINE_JSON_RECORD(Progression, selectedVehicle, money, xp);

constexpr std::size_t kFileBytes = 100u << 20;

long RssKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

struct Outcome {
    double peakMegabytes = 0.0;
    double seconds = 0.0;
    bool ok = false;
};

// Runs work in a child and returns its peak memory above its start.
template <class Work>
Outcome InChild(Work work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const long start = RssKilobytes();
        const auto begin = std::chrono::steady_clock::now();
        const bool ok = work();
        Outcome out;
        out.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        out.peakMegabytes = static_cast<double>(usage.ru_maxrss - start) / 1024.0;
        out.ok = ok;
        (void)!::write(pipeEnds[1], &out, sizeof out);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    Outcome out;
    if (::read(pipeEnds[0], &out, sizeof out) != sizeof out) out.ok = false;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return out;
}

void BM_SaveStoreLargeSave(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "overtake-bench-store";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "save.json";
    {
        std::string one = engine::ToJson(Vehicle{}).Value();
        std::string text =
            "{\"Progression\":" + engine::ToJson(Progression{}).Value() + ",\"Vehicles\":[" + one;
        while (text.size() + one.size() + 3 < kFileBytes) text += "," + one;
        text += "]}\n";
        std::ofstream(file, std::ios::binary) << text;
    }
    const double fileMegabytes =
        static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    Outcome ours, bare;
    for (auto _ : state) {
        ours = InChild([&] {
            engine::DataFolder::Set(folder);
            engine::SaveStore::Reset();
            auto vehicles = engine::SaveStore::Load("Vehicles", std::vector<Vehicle>{});
            Progression progression = engine::SaveStore::Load("Progression", Progression{});
            progression.money += 1.0f;
            return !vehicles.empty() && engine::SaveStore::Batch()
                                            .Put("Progression", progression)
                                            .Put("Vehicles", vehicles)
                                            .Commit();
        });
        bare = InChild([&] {
            auto read = engine::AtomicFile::Read(file, engine::SaveStore::kMaxFileBytes);
            auto tree = engine::ParseJson(read.text);
            read.text = std::string();
            if (!tree) return false;
            std::vector<Vehicle> vehicles;
            if (engine::ReadJson(tree.Value()["Vehicles"], vehicles)) return false;
            if (engine::WriteJson(vehicles, tree.Value()["Vehicles"])) return false;
            const auto text = engine::DumpJson(tree.Value());
            return text.Ok() && !vehicles.empty();
        });
    }
    state.counters["file_MB"] = fileMegabytes;
    state.counters["ours_peak_MB"] = ours.peakMegabytes;
    state.counters["bare_peak_MB"] = bare.peakMegabytes;
    state.counters["ours_s"] = ours.seconds;
    state.counters["bare_s"] = bare.seconds;
    state.counters["ratio"] = bench::Ratio(ours.peakMegabytes, bare.peakMegabytes);
    if (!ours.ok || !bare.ok) state.SkipWithError("a side failed");
    std::printf(
        "save store, %.0f MB save (load the list, save it): ours peak %.0f MB in %.2f s, bare "
        "nlohmann tree %.0f MB in %.2f s; memory ratio %.2f\n",
        fileMegabytes, ours.peakMegabytes, ours.seconds, bare.peakMegabytes, bare.seconds,
        bench::Ratio(ours.peakMegabytes, bare.peakMegabytes));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveStoreLargeSave)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
