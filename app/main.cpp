#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include "app/Play.h"

namespace {

// A run's time limit: a finite number of seconds above zero.
std::string CheckRunSeconds(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value) || value <= 0.0)
        return "must be a finite number of seconds above 0, got \"" + text + "\"";
    return {};
}

// Help prints as CLI11 prints it; every other failure is one line on stderr.
int Report(CLI::App& app, const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error);
    std::fprintf(stderr, "overtake: %s (see overtake --help)\n", error.what());
    return error.get_exit_code();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Overtake: an endless road through traffic", "overtake"};
    app.require_subcommand(1);
    auto* play = app.add_subcommand("play", "Drive a run from the menu to game over");
    app::PlayOptions options;
    bool headless = false;
    std::uint32_t seed = 0;
    std::string dataDir;
    play->add_flag("--headless", headless,
                   "Text run with the built-in driver (the only mode so far)");
    play->add_option("--map", options.map, "Map to drive, by its name in the map list")
        ->capture_default_str();
    play->add_option("--variant", options.variant, "Variant of the map, by its name")
        ->capture_default_str();
    play->add_option("--seconds", options.seconds, "Time limit of the run in game seconds")
        ->check(CLI::Validator(CheckRunSeconds, "POSITIVE"))
        ->capture_default_str();
    auto* seedOption =
        play->add_option("--seed", seed, "Seed of the game's random source; prints a state hash");
    play->add_option("--data-dir", dataDir, "Folder of the save (default: the user's data folder)");
    play->add_flag("--fast", options.fast,
                   "Run as fast as the machine allows (default: real time on a terminal)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return Report(app, error);
    }

    if (*play) {
        if (*seedOption) options.seed = seed;
        options.dataDir = dataDir;
        return app::PlayHeadless(options, stdout, stderr);
    }
    return 0;
}
