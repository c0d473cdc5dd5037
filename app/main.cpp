#include <CLI/CLI.hpp>
#include <cstdio>

int main(int argc, char** argv) {
    CLI::App app{"Overtake: an endless road through traffic"};
    app.require_subcommand(1);
    auto* play = app.add_subcommand("play", "Drive a run from the menu to game over");
    double seconds = 120.0;
    play->add_option("--seconds", seconds, "Time limit of the run in game seconds");
    CLI11_PARSE(app, argc, argv);

    if (*play) {
        std::puts("Overtake: nothing is playable yet; the road run is still being built.");
        return 0;
    }
    return 0;
}
