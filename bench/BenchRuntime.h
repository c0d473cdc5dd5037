#pragma once

// The headless runtime the benchmarks build their scenes in: tasks on the calling thread so a
// step's cost is all in the timed call, the console quiet while timing, and a data folder of its
// own, since the stores write at quit and that must stay out of the player's.
#include <filesystem>
#include <memory>

#include "content/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace bench {

inline engine::RuntimeOptions HeadlessOptions() {
    engine::RuntimeOptions options;
    options.threadedTasks = false;
    options.dataFolder = std::filesystem::temp_directory_path() / "overtake-bench";
    return options;
}

// The runtime with the content's assets and a fixed step; the console comes back before the
// runtime is torn down.
struct ContentRuntime {
    std::unique_ptr<engine::Runtime> rt;

    explicit ContentRuntime(float fixedStep) {
        engine::Log::SetConsoleEnabled(false);
        rt = std::make_unique<engine::Runtime>(HeadlessOptions());
        content::RegisterAssets();
        engine::Time::SetFixedDeltaTime(fixedStep);
    }
    ~ContentRuntime() { engine::Log::SetConsoleEnabled(true); }
    ContentRuntime(const ContentRuntime&) = delete;
    ContentRuntime& operator=(const ContentRuntime&) = delete;
};

// The same with keys a benchmark presses for every car that reads the keyboard.
struct KeyedRuntime : ContentRuntime {
    std::shared_ptr<engine::ScriptedInput> keys = std::make_shared<engine::ScriptedInput>();

    explicit KeyedRuntime(float fixedStep) : ContentRuntime(fixedStep) {
        engine::Input::AddSource(keys);
    }
};

}  // namespace bench
