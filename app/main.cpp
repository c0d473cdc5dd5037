#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/Play.h"

int main(int argc, char** argv) {
    CLI::App app{"Overtake: an endless road through traffic"};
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
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    auto* seedOption =
        play->add_option("--seed", seed, "Seed of the game's random source; prints a state hash")
            ->check(CLI::Range(std::uint32_t{0}, UINT32_MAX));
    play->add_option("--data-dir", dataDir, "Folder of the save (default: the user's data folder)");
    play->add_flag("--fast", options.fast,
                   "Run as fast as the machine allows (default: real time on a terminal)");
    CLI11_PARSE(app, argc, argv);

    if (*play) {
        if (*seedOption) options.seed = seed;
        options.dataDir = dataDir;
        return app::PlayHeadless(options, stdout, stderr);
    }
    return 0;
}
