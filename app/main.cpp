#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/Demo.h"
#include "app/Play.h"
#include "engine/store/DataFolderLock.h"
#ifdef OVERTAKE_WINDOW
#include "app/PlayWindowed.h"
#endif

namespace {

// Game seconds a screenshot renders unless told: the menu settles and a run gets going.
constexpr double kScreenshotSeconds = 5.0;

// A run's time limit: a finite number of seconds above zero.
std::string CheckRunSeconds(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value) || value <= 0.0)
        return "must be a finite number of seconds above 0, got \"" + text + "\"";
    return {};
}

// A seed: decimal digits only, as written ("0x10", " 7", "-0" and "" are not seeds), within 32
// bits.
std::string CheckSeed(const std::string& text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    const auto result = std::from_chars(text.data(), end, value);
    if (!digits || result.ec != std::errc() || result.ptr != end)
        return "must be a whole number from 0 to 4294967295 in decimal digits, got \"" + text +
               "\"";
    return {};
}

std::string CheckFolder(const std::string& text) {
    if (text.empty()) return "must name a folder, got \"\"";
    return {};
}

std::vector<CLI::App*> Commands(CLI::App& app) {
    return app.get_subcommands([](CLI::App*) { return true; });
}

bool IsCommand(CLI::App& app, std::string_view word) {
    for (const CLI::App* command : Commands(app))
        if (command->get_name() == word) return true;
    return false;
}

std::string CommandNames(CLI::App& app) {
    std::string names;
    for (const CLI::App* command : Commands(app)) {
        if (!names.empty()) names += ", ";
        names += command->get_name();
    }
    return names;
}

// Help and version print as CLI11 prints them; every other failure is one line on stderr.
int Report(CLI::App& app, const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error);
    if (app.get_subcommands().empty())
        std::fprintf(stderr, "overtake: no command given; the commands are: %s\n",
                     CommandNames(app).c_str());
    else
        std::fprintf(stderr, "overtake: %s (see overtake --help)\n", error.what());
    return error.get_exit_code();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Overtake: an endless road through traffic", "overtake"};
    app.set_version_flag("--version", "overtake " OVERTAKE_VERSION);
    app.require_subcommand(1);
    auto* play = app.add_subcommand("play", "Drive a run from the menu to game over");
    app::PlayOptions options;
    bool headless = false;
    std::string seed;
    std::string dataDir;
    play->add_flag("--headless", headless,
                   "Text run with the built-in driver (also without a display)");
    auto* mapOption =
        play->add_option("--map", options.map,
                         "Map to drive, by its name in the map list (in the window: skip the "
                         "menu into it)")
            ->capture_default_str();
    auto* variantOption =
        play->add_option("--variant", options.variant,
                         "Variant of the map, by its name (in the window: skip the menu)")
            ->capture_default_str();
    auto* secondsOption =
        play->add_option("--seconds", options.seconds,
                         "Time limit of the text run in game seconds; with --screenshot the "
                         "game seconds before the picture (default 5)")
            ->check(CLI::Validator(CheckRunSeconds, "POSITIVE"))
            ->capture_default_str();
    std::string screenshot;
    auto* screenshotOption =
        play->add_option("--screenshot", screenshot,
                         "Render in the window, write the last picture to this PNG, quit");
    auto* seedOption =
        play->add_option("--seed", seed, "Seed of the game's random source; prints a state hash")
            ->check(CLI::Validator(CheckSeed, "DIGITS"));
    play->add_option("--data-dir", dataDir,
                     "Folder of the save (default: the user's data folder); one game at a time")
        ->check(CLI::Validator(CheckFolder, "FOLDER"));
    play->add_flag("--fast", options.fast,
                   "Run as fast as the machine allows (default: real time on a terminal)");

    auto* demo = app.add_subcommand(
        "demo", "Open the framework's demo launcher in the window; its buttons open every demo");
    app::DemoOptions demoOptions;
    std::string demoScreenshot;
    demo->add_option("--screenshot", demoScreenshot,
                     "Write the launcher's picture after --seconds to this PNG, quit");
    demo->add_option("--seconds", demoOptions.seconds,
                     "Game seconds before the screenshot (default 5)")
        ->check(CLI::Validator(CheckRunSeconds, "POSITIVE"));
    std::string demoDataDir;
    demo->add_option("--data-dir", demoDataDir,
                     "Folder of the demos' preferences (default: the user's data folder)")
        ->check(CLI::Validator(CheckFolder, "FOLDER"));

    // CLI11 would call a mistyped command an unexpected argument.
    if (argc > 1 && argv[1][0] != '-' && !IsCommand(app, argv[1])) {
        std::fprintf(stderr, "overtake: unknown command \"%s\"; the commands are: %s\n", argv[1],
                     CommandNames(app).c_str());
        return static_cast<int>(CLI::ExitCodes::ExtrasError);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return Report(app, error);
    }

    if (*demo) {
        // The demos write the same preferences as the game: the same check and the same lock.
        app::PlayOptions folder;
        folder.dataDir = demoDataDir;
        std::unique_ptr<engine::DataFolderLock> folderLock;
        if (const std::string problem = app::OpenDataFolder(folder, folderLock); !problem.empty()) {
            std::fprintf(stderr, "overtake: %s\n", problem.c_str());
            return 1;
        }
        if (!app::DemoAvailable()) {
            std::fprintf(stderr,
                         "overtake: demo needs a display with OpenGL 3.3 and a build with the "
                         "desktop libraries\n");
            return 1;
        }
        demoOptions.screenshot = demoScreenshot;
        demoOptions.dataDir = folder.dataDir;
        return app::RunDemo(demoOptions, stderr);
    }
    if (*play) {
        if (*seedOption) {
            std::uint32_t value = 0;
            std::from_chars(seed.data(), seed.data() + seed.size(), value);
            options.seed = value;
        }
        options.dataDir = dataDir;
        if (*screenshotOption) {
            if (headless) {
                std::fprintf(stderr, "overtake: --screenshot draws the window; drop --headless\n");
                return static_cast<int>(CLI::ExitCodes::ExcludesError);
            }
            if (screenshot.empty()) {
                std::fprintf(stderr, "overtake: --screenshot needs a file name\n");
                return static_cast<int>(CLI::ExitCodes::ValidationError);
            }
            options.screenshot = screenshot;
            if (!*secondsOption) options.seconds = kScreenshotSeconds;
        }
        // Checked before anything starts, window or text run alike; held to the end.
        std::unique_ptr<engine::DataFolderLock> folderLock;
        if (const std::string problem = app::OpenDataFolder(options, folderLock);
            !problem.empty()) {
            std::fprintf(stderr, "overtake: %s\n", problem.c_str());
            return 1;
        }
#ifdef OVERTAKE_WINDOW
        if (!headless && app::WindowAvailable()) {
            options.startInRun = *mapOption || *variantOption;
            return app::PlayWindowed(options, stderr);
        }
#else
        (void)mapOption;
        (void)variantOption;
#endif
        if (!options.screenshot.empty()) {
            std::fprintf(stderr,
                         "overtake: --screenshot needs a display with OpenGL 3.3 and a build "
                         "with the desktop libraries\n");
            return 1;
        }
        return app::PlayHeadless(options, stdout, stderr);
    }
    return 0;
}
