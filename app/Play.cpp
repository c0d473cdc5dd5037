#include "app/Play.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/DataFolder.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game-scripts/Global.h"
#include "game-scripts/MapButton.h"
#include "game-scripts/MapSelectButton.h"
#include "game-scripts/MapVariantButton.h"
#include "game-scripts/MapsContainer.h"
#include "game-scripts/SaveManager.h"
#include "game-scripts/run/CarDamage.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/KX_TrafficCar.h"
#include "game-scripts/run/RunDriver.h"
#include "game-scripts/run/TrafficPooler.h"
#include "vehicle-framework/core/VELK_Settings.h"

namespace app {

namespace {

// Frames a menu step may take before the run counts as stuck: scene loads and page starts take
// a frame or two each.
constexpr int kMenuFrames = 10;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool SameName(const std::string& a, const std::string& b) {
    return Lower(a) == Lower(b);
}

template <class T>
T* FindActive() {
    return engine::FindObjectOfType<T>();
}

bool TickUntil(engine::Runtime& runtime, int frames, const std::function<bool()>& done) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        runtime.Tick(kFrameSeconds);
    }
    return done();
}

std::string Names(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// FNV-1a over the bytes of the values that make up the end of a run.
class StateHash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= 1099511628211ull;
        }
    }
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof(T));
    }
    void Add(const engine::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const engine::Quaternion& q) {
        Add(q.w);
        Add(q.x);
        Add(q.y);
        Add(q.z);
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

std::uint64_t HashRun(const GameManager& run, const SaveManager& save, long long frames) {
    StateHash hash;
    hash.Add(frames);
    hash.Add(run.totalDistance);
    hash.Add(run.highSpeedTime);
    hash.Add(run.nearMisses);
    hash.Add(run.score);
    hash.Add(run.money);
    hash.Add(run.carDamage ? run.carDamage->health : -1.0f);
    hash.Add(save.PlayerProgression.money);
    hash.Add(save.PlayerProgression.xp);
    if (const engine::Rigidbody* body = run.carRigidbody.Get()) {
        hash.Add(body->transform().Position());
        hash.Add(body->transform().Rotation());
        hash.Add(body->velocity());
        hash.Add(body->angularVelocity());
    }
    if (const TrafficPooler* pool = TrafficPooler::Existing()) {
        for (const engine::Ref<KX_TrafficCar>& car : pool->_trafficCars) {
            if (!car) continue;
            hash.Add(car->transform().Position());
            hash.Add(car->rigid ? car->rigid->velocity() : engine::Vector3(0.0f));
            hash.Add(car->immobilized);
        }
    }
    return hash.Value();
}

std::string Progress(double time, const GameManager& run) {
    const engine::Rigidbody* body = run.carRigidbody.Get();
    const float kmh = body ? glm::length(body->velocity()) * 3.6f : 0.0f;
    const float health = run.carDamage ? run.carDamage->health : 0.0f;
    return fmt::format(
        "{:7.1f} s  distance {:6.2f} km  speed {:5.1f} km/h  score {:5d}  health {:3.0f}%", time,
        run.totalDistance, kmh, run.score, health);
}

}  // namespace

QuietLog::QuietLog(std::FILE* err) {
    engine::Log::SetConsoleEnabled(false);
    sink_ = engine::Log::AddSink([err](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Info) return;
        std::fprintf(err, "%s: %s\n", std::string(engine::Log::LevelName(line.level)).c_str(),
                     line.Printed().c_str());
    });
}

QuietLog::~QuietLog() {
    engine::Log::RemoveSink(sink_);
    engine::Log::SetConsoleEnabled(true);
}

std::string OpenDataFolder(PlayOptions& options, std::unique_ptr<engine::DataFolderLock>& lock) {
    if (options.dataDir.empty()) options.dataDir = engine::DataFolder::Get();
    if (options.dataDir.empty())
        return "no data folder: HOME is not set and the account has no home directory; give "
               "--data-dir";
    const std::string folder = options.dataDir.string();
    auto refuse = [&folder](const std::string& why) {
        return fmt::format("the data folder \"{}\" cannot be used: {}", folder, why);
    };
    if (const std::string problem = engine::DataFolder::Prepare(options.dataDir); !problem.empty())
        return refuse(problem);
    auto held = std::make_unique<engine::DataFolderLock>(options.dataDir);
    if (!held->Held())
        return refuse(held->InUse() ? "another game of Overtake is using it" : held->Error());
    lock = std::move(held);
    return {};
}

std::unique_ptr<engine::Runtime> BootGame(const PlayOptions& options, bool threadedTasks) {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = options.dataDir;
    runtimeOptions.threadedTasks = threadedTasks;
    runtimeOptions.randomSeed = options.seed ? *options.seed : std::random_device{}();
    auto runtime = std::make_unique<engine::Runtime>(runtimeOptions);
    content::RegisterContent(*runtime);
    // Tasks kept on the main thread are this run's choice, not a platform without threads: the
    // framework is told so and does not probe for threads.
    if (!threadedTasks)
        if (const std::shared_ptr<VELK_Settings> settings = VELK_Settings::Instance())
            settings->multithreading = false;
    runtime->LoadScene(0);
    // The load takes effect at the end of a frame; the next starts the menu's managers.
    runtime->Tick(kFrameSeconds);
    runtime->Tick(kFrameSeconds);
    return runtime;
}

std::string EnterRun(engine::Runtime& runtime, const PlayOptions& options) {
    if (runtime.ActiveScene().BuildIndex() != 0) return "the menu scene did not load";
    MapSelectButton* play = nullptr;
    if (!TickUntil(runtime, kMenuFrames, [&] { return (play = FindActive<MapSelectButton>()); }))
        return "the menu has no map-select button";
    play->GetComponent<engine::Button>()->Click();
    if (!TickUntil(runtime, kMenuFrames, [&] { return runtime.ActiveScene().BuildIndex() == 1; }))
        return "the map-select button did not open the map selection";

    std::vector<std::string> mapNames;
    MapButton* mapButton = nullptr;
    TickUntil(runtime, kMenuFrames, [&] {
        const std::vector<MapButton*> buttons = engine::FindObjectsOfType<MapButton>();
        mapNames.clear();
        for (MapButton* button : buttons) {
            const std::string name = button->mapNameText ? button->mapNameText->text : "";
            mapNames.push_back(name);
            if (SameName(name, options.map)) mapButton = button;
        }
        return !buttons.empty();
    });
    if (mapNames.empty()) return "the map selection lists no maps";
    if (!mapButton || !mapButton->button)
        return fmt::format("no map named \"{}\"; the maps are: {}", options.map, Names(mapNames));
    mapButton->button->Click();

    std::vector<std::string> variantNames;
    MapVariantButton* variantButton = nullptr;
    runtime.Tick(kFrameSeconds);
    for (MapVariantButton* button : engine::FindObjectsOfType<MapVariantButton>()) {
        const std::string name = button->variantNameText ? button->variantNameText->text : "";
        variantNames.push_back(name);
        if (SameName(name, options.variant)) variantButton = button;
    }
    if (!variantButton || !variantButton->button)
        return fmt::format("map \"{}\" has no variant named \"{}\"; its variants are: {}",
                           options.map, options.variant, Names(variantNames));
    const int menu = runtime.ActiveScene().BuildIndex();
    variantButton->button->Click();
    if (!TickUntil(runtime, kMenuFrames,
                   [&] { return runtime.ActiveScene().BuildIndex() != menu; }))
        return "the variant's scene did not load";
    GameManager* run = nullptr;
    if (!TickUntil(runtime, kMenuFrames, [&] {
            run = GameManager::Existing();
            return run && run->carRigidbody;
        }))
        return fmt::format("scene {} did not start a run with a car", runtime.ActiveScene().Name());
    return {};
}

int PlayHeadless(const PlayOptions& options, std::FILE* out, std::FILE* err) {
    if (!std::isfinite(options.seconds) || options.seconds <= 0.0) {
        std::fprintf(err, "overtake: the time limit must be a finite number of seconds above 0\n");
        return 2;
    }
    const QuietLog log(err);

    // Worker tasks stay on the main thread: a run must not depend on when a thread finishes.
    std::unique_ptr<engine::Runtime> runtime = BootGame(options, false);
    auto pad = std::make_shared<engine::ScriptedInput>();
    engine::Input::AddSource(pad);
    if (const std::string problem = EnterRun(*runtime, options); !problem.empty()) {
        std::fprintf(err, "overtake: %s\n", problem.c_str());
        return 1;
    }
    GameManager* run = GameManager::Existing();
    run->object().AddComponent<RunDriver>()->input = pad;

    // On a terminal the progress line is rewritten in place once a second of wall time; elsewhere
    // (a log, a pipe) a line of its own every kProgressLineSeconds of game time.
    const bool terminal = isatty(fileno(out));
    const bool paced = !options.fast && terminal;
    const double start = engine::Time::TimeSinceStartPrecise();
    auto wallStart = std::chrono::steady_clock::now();
    auto lastPrint = wallStart - std::chrono::seconds(1);
    double nextGameSecond = 0.0;
    double nextLine = kProgressLineSeconds;
    long long frames = 0;
    bool timeLimit = false;
    const engine::SaveStore::WriteCounts writesBefore = engine::SaveStore::Writes();
    std::fprintf(out, "Overtake: %s, %s%s\n", options.map.c_str(), options.variant.c_str(),
                 options.seed ? fmt::format(", seed {}", *options.seed).c_str() : "");
    for (;;) {
        run = GameManager::Existing();
        if (!run) {
            std::fprintf(err, "overtake: the run ended without a result\n");
            return 1;
        }
        const double time = engine::Time::TimeSinceStartPrecise() - start;
        if (run->isGameOver) break;
        if (time >= options.seconds) {
            timeLimit = true;
            // The limit ends the run as a crash would: the earnings are paid.
            run->EndGame();
            break;
        }
        runtime->Tick(kFrameSeconds);
        ++frames;
        if (terminal) {
            const auto now = std::chrono::steady_clock::now();
            if (time >= nextGameSecond && now - lastPrint >= std::chrono::seconds(1)) {
                std::fprintf(out, "\r%s", Progress(time, *run).c_str());
                std::fflush(out);
                lastPrint = now;
                nextGameSecond = std::floor(time) + 1.0;
            }
        } else {
            const double after = engine::Time::TimeSinceStartPrecise() - start;
            if (after >= nextLine && !run->isGameOver) {
                std::fprintf(out, "%s\n", Progress(after, *run).c_str());
                std::fflush(out);
                nextLine += kProgressLineSeconds;
            }
        }
        if (paced) {
            const auto due =
                wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(frames * kFrameSeconds));
            std::this_thread::sleep_until(due);
        }
    }

    const SaveManager* save = SaveManager::Existing();
    // The run's end saves: it landed only if something was written and nothing failed since.
    const engine::SaveStore::WriteCounts writes = engine::SaveStore::Writes();
    const bool saved =
        writes.failed == writesBefore.failed && writes.written > writesBefore.written;
    if (terminal) std::fputc('\n', out);
    if (!timeLimit && !run->gameOverReason.empty())
        std::fprintf(out, "%s\n", run->gameOverReason.c_str());
    if (options.seed && save)
        std::fprintf(out, "hash %016llx\n",
                     static_cast<unsigned long long>(HashRun(*run, *save, frames)));
    std::fprintf(out, "%s  distance %.2f km  score %d  earnings %.0f  money %.0f  %s\n",
                 timeLimit ? "Time limit." : "Game over.", run->totalDistance, run->score,
                 run->money, save ? save->PlayerProgression.money : 0.0f,
                 saved ? "saved" : "NOT SAVED");
    return saved ? 0 : 1;
}

}  // namespace app
