#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Continuations waiting for the main thread. Any thread may post; the Runtime drains the queue in
// step 4 of each frame and clears it on reset, so a continuation never runs on a worker and never
// outlives the Runtime whose objects it captured.
class MainThreadQueue {
public:
    static void Post(std::function<void()> fn);
    // Runs, on the calling thread, what was posted before this call began; work posted meanwhile
    // waits for the next call. A continuation that throws is logged at error level and the rest
    // still run. A Clear() from inside a continuation drops the rest of the batch too.
    static std::size_t RunPending();
    // Drops every waiting continuation without calling it.
    static void Clear();
    static std::size_t PendingCount();
};

}  // namespace engine
