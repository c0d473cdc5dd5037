#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace engine {

// The process-wide worker pool. Work gets a CancellationToken that reads cancelled when the
// caller's token is cancelled or the pool is reset; a function that sees it may return anything,
// and its task reads as cancelled. Work must not touch scene objects: give it a snapshot and
// apply the result in a continuation.
class TaskPool {
public:
    enum class Mode {
        Threads,  // hardware threads clamped to [1, 4]
        Manual,   // nothing runs until RunManual, for deterministic tests
    };

    static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

    // Main thread only. Cancels running work and waits for it, cancels queued work without
    // running it, drops every continuation not yet run (the main-thread queue is cleared), then
    // starts over in the given mode.
    static void Reset(Mode mode = Mode::Threads);

    // Queues fn(token); callable from any thread.
    template <class Fn>
    static auto Run(Fn fn, CancellationToken token = {})
        -> Task<std::remove_cvref_t<std::invoke_result_t<Fn&, CancellationToken>>> {
        using T = std::remove_cvref_t<std::invoke_result_t<Fn&, CancellationToken>>;
        auto state = std::make_shared<detail::TaskState<T>>();
        Enqueue(std::make_unique<JobFor<T, Fn>>(std::move(fn), state), std::move(token));
        return Task<T>(std::move(state));
    }

    // Manual mode: runs up to `count` queued jobs on the calling thread, never more than were
    // queued when the call began. Returns how many ran; 0 in threads mode.
    static std::size_t RunManual(std::size_t count = kAll);

private:
    class Job {
    public:
        virtual ~Job() = default;
        // Runs the function and keeps its value; exceptions go to the caller.
        virtual void Invoke(const CancellationToken& token) = 0;
        // Releases the function's captures, then publishes.
        virtual void Finish(detail::TaskStatus status, std::string error) = 0;
        virtual void Abandon() = 0;

        CancellationToken token;
    };

    template <class T, class Fn>
    class JobFor final : public Job {
    public:
        JobFor(Fn fn, std::shared_ptr<detail::TaskState<T>> state)
            : fn_(std::move(fn)), state_(std::move(state)) {}

        void Invoke(const CancellationToken& token) override {
            if constexpr (std::is_void_v<T>)
                (*fn_)(token);
            else
                value_.emplace((*fn_)(token));
        }

        void Finish(detail::TaskStatus status, std::string error) override {
            fn_.reset();
            if constexpr (!std::is_void_v<T>) {
                if (status == detail::TaskStatus::Succeeded) {
                    state_->Succeed(std::move(*value_));
                    return;
                }
                value_.reset();
            }
            state_->Finish(status, std::move(error));
        }

        void Abandon() override {
            fn_.reset();
            state_->Abandon();
        }

    private:
        struct NoValue {};
        std::optional<Fn> fn_;
        std::shared_ptr<detail::TaskState<T>> state_;
        [[no_unique_address]] std::conditional_t<std::is_void_v<T>, NoValue, std::optional<T>>
            value_;
    };

    static void Enqueue(std::unique_ptr<Job> job, CancellationToken token);
    static void Execute(Job& job);

    friend struct TaskPoolState;
};

}  // namespace engine
