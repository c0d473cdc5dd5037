#pragma once

#include <cstdio>
#include <filesystem>

namespace app {

struct DemoOptions {
    // Empty: the user's data folder.
    std::filesystem::path dataDir;
    // Render `seconds` of game time, write the picture here and quit.
    std::filesystem::path screenshot;
    double seconds = 5.0;
};

// Whether `overtake demo` can open its window here.
bool DemoAvailable();

// The framework's demo launcher ("demo_AIO") in the window; its buttons open every demo scene.
// Returns the process's exit status; problems are one line each on err.
int RunDemo(const DemoOptions& options, std::FILE* err);

}  // namespace app
