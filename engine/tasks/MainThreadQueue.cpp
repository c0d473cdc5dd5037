#include "engine/tasks/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct QueueState {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    // Bumped by Clear so a batch already taken out by RunPending stops too.
    unsigned long generation = 0;
};

QueueState& State() {
    static QueueState state;
    return state;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    if (!fn) return;
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    s.pending.push_back(std::move(fn));
}

std::size_t MainThreadQueue::RunPending() {
    QueueState& s = State();
    std::vector<std::function<void()>> batch;
    unsigned long generation = 0;
    {
        std::lock_guard lock(s.mutex);
        batch.swap(s.pending);
        generation = s.generation;
    }
    std::size_t ran = 0;
    for (auto& fn : batch) {
        {
            std::lock_guard lock(s.mutex);
            if (s.generation != generation) break;
        }
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        } catch (...) {
            Log::Error("unknown exception");
        }
        // Release captures now, not at the end of the batch.
        fn = nullptr;
        ++ran;
    }
    return ran;
}

void MainThreadQueue::Clear() {
    QueueState& s = State();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.pending);
        ++s.generation;
    }
    // Destroyed outside the lock: a capture's destructor may post.
}

std::size_t MainThreadQueue::PendingCount() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    return s.pending.size();
}

}  // namespace engine
