#include "app/PlayWindowed.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/desktop/Frontend.h"

namespace app {

bool WindowAvailable() {
    return engine::desktop::DisplayAvailable();
}

int PlayWindowed(const PlayOptions& options, std::FILE* err) {
    const bool screenshot = !options.screenshot.empty();
    if (screenshot && (!std::isfinite(options.seconds) || options.seconds <= 0.0)) {
        std::fprintf(err, "overtake: the time limit must be a finite number of seconds above 0\n");
        return 2;
    }
    const QuietLog log(err);
    // A screenshot is a check: worker tasks stay on the main thread so a seeded one repeats.
    std::unique_ptr<engine::Runtime> runtime = BootGame(options, !screenshot);
    if (options.startInRun) {
        if (const std::string problem = EnterRun(*runtime, options); !problem.empty()) {
            std::fprintf(err, "overtake: %s\n", problem.c_str());
            return 1;
        }
    }
    engine::desktop::FrontendOptions window;
    window.title = "Overtake";
    window.screenshot = options.screenshot;
    window.seconds = options.seconds;
    return engine::desktop::RunWindowed(*runtime, window);
}

}  // namespace app
