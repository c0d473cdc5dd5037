#pragma once

#include <cstdio>

#include "app/Play.h"

namespace app {

// Whether `overtake play` can open its window here: the desktop front end was built and a
// display with OpenGL 3.3 answers.
bool WindowAvailable();

// The game in a window: boot into the menu (or straight into the named run), then the desktop
// loop until the window is closed; with a screenshot path, `seconds` of game time, the picture
// written, and out. Returns the process's exit status; problems are one line each on err.
int PlayWindowed(const PlayOptions& options, std::FILE* err);

}  // namespace app
