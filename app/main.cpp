#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

    if (*play) {
        if (*seedOption) options.seed = seed;
        options.dataDir = dataDir;
        return app::PlayHeadless(options, stdout, stderr);
    }
    return 0;
}
