#include "app/Demo.h"

#include "app/Play.h"
#include "content/DemoScenes.h"
#include "content/Scenes.h"

#ifdef OVERTAKE_WINDOW
#include "engine/core/Runtime.h"
#include "engine/desktop/Frontend.h"
#endif

namespace app {

#ifdef OVERTAKE_WINDOW

bool DemoAvailable() {
    return engine::desktop::DisplayAvailable();
}

int RunDemo(const DemoOptions& options, std::FILE* err) {
    const QuietLog log(err);
    const bool screenshot = !options.screenshot.empty();
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = options.dataDir;
    // A screenshot is a check: worker tasks stay on the main thread so it repeats.
    runtimeOptions.threadedTasks = !screenshot;
    engine::Runtime runtime(runtimeOptions);
    content::RegisterContent(runtime);
    runtime.LoadScene(content::kDemoMenuSceneName);
    runtime.Tick(kFrameSeconds);
    engine::desktop::FrontendOptions window;
    window.title = "Overtake demos";
    window.screenshot = options.screenshot;
    window.seconds = options.seconds;
    return engine::desktop::RunWindowed(runtime, window);
}

#else

bool DemoAvailable() {
    return false;
}

int RunDemo(const DemoOptions&, std::FILE*) {
    return 1;
}

#endif

}  // namespace app
