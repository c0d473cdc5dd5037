#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class DataFolderLock;
class Runtime;
}  // namespace engine

namespace app {

struct PlayOptions {
    std::string map = "Highway";
    std::string variant = "Day";
    // Game seconds from the start of the run.
    double seconds = 120.0;
    // The game's random source; none draws one.
    std::optional<std::uint32_t> seed;
    // Empty: the user's data folder.
    std::filesystem::path dataDir;
    // As fast as the machine runs; otherwise paced to real time on a terminal.
    bool fast = false;
    // In the window: a map or variant was named, so the game goes straight into that run
    // instead of waiting in the menu.
    bool startInRun = false;
    // In the window: render `seconds` of game time, write the picture here and quit.
    std::filesystem::path screenshot;
};

// Info log lines are the game's own chatter and are dropped; warnings and errors go to err.
class QuietLog {
public:
    explicit QuietLog(std::FILE* err);
    ~QuietLog();
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    int sink_ = 0;
};

// One frame of the text run: one physics step each.
inline constexpr float kFrameSeconds = 0.02f;
// Game seconds between the progress lines of a text run whose output is not a terminal.
inline constexpr double kProgressLineSeconds = 10.0;

// The data folder of a run, checked before anything starts: options.dataDir, or the user's data
// folder (then written into options.dataDir). Created when missing, probed with a file written
// and removed, its stores' files tried for reading, and locked (DataFolderLock) into `lock`, which
// the caller holds to the end. Empty when it can be used, else the one-line reason.
std::string OpenDataFolder(PlayOptions& options, std::unique_ptr<engine::DataFolderLock>& lock);

// A Runtime with the game's content registered and scene 0, the menu, loaded and started. The
// text run and a windowed front end both start here; each then drives the loop its own way.
std::unique_ptr<engine::Runtime> BootGame(const PlayOptions& options, bool threadedTasks);

// Presses the menu's own buttons through the map selection into the chosen variant's run scene.
// Empty on success, else why it could not.
std::string EnterRun(engine::Runtime& runtime, const PlayOptions& options);

// The headless text run: boot, enter the run, drive it with the built-in driver to game over or
// the time limit, printing progress and the result to out. Progress is rewritten in place once a
// second on a terminal, and printed as a line of its own every 10 game seconds elsewhere. With a
// seed, the state hash comes just before the last line, the result, which ends with "saved" or
// "NOT SAVED" (the save at the end of the run failed: the status is then 1). Returns the
// process's exit status; a content error is one line on err.
int PlayHeadless(const PlayOptions& options, std::FILE* out, std::FILE* err);

}  // namespace app
