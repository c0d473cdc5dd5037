#pragma once

#include <atomic>
#include <memory>

namespace engine {

// A read-only view of a cancellation request. Copies share one state; a default token is never
// cancelled. Safe to read from any thread.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const;

private:
    friend class CancellationSource;
    friend class TaskPool;

    struct State {
        std::atomic<bool> requested{false};
        // Set when a read returned true: lets the pool tell a run that saw the cancel (and so
        // returned early) from one that finished before looking.
        std::atomic<bool> observed{false};
        // A run's token answers for its caller's token and for the pool's own shutdown.
        std::shared_ptr<State> parents[2];
    };

    explicit CancellationToken(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // A token cancelled when either given token is.
    static CancellationToken Linked(const CancellationToken& a, const CancellationToken& b);
    static bool Requested(const State& state);
    bool WasObserved() const { return state_ && state_->observed.load(std::memory_order_acquire); }

    std::shared_ptr<State> state_;
};

}  // namespace engine
