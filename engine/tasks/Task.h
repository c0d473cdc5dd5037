#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/MainThreadQueue.h"

namespace engine {

namespace detail {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

// What a Task handle shares with the job producing it. The status is published under the lock, so
// a reader that sees it final also sees the value and the message written before it.
class TaskStateBase {
public:
    TaskStatus Status() const;
    std::string Error() const;
    void Attach(std::function<void()> callback);
    // First call wins; posts the continuations to the main thread in attach order.
    void Finish(TaskStatus status, std::string error = {});
    // Cancelled by a pool reset: the continuations' owners are going away, so they are dropped.
    void Abandon();

private:
    mutable std::mutex mutex_;
    TaskStatus status_ = TaskStatus::Pending;
    std::string error_;
    std::vector<std::function<void()>> continuations_;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    void Succeed(T&& value) {
        value_.emplace(std::move(value));
        Finish(TaskStatus::Succeeded);
    }
    const T& Value() const { return *value_; }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {};

}  // namespace detail

// A shared handle to work running off the main thread (see TaskPool::Run). Completed means
// finished in any way: succeeded, faulted (the function threw) or cancelled (it saw its token
// cancelled, or never ran). A default handle reads as a task that never ran.
template <class T = void>
class Task {
public:
    Task() = default;

    bool IsCompleted() const { return Status() != detail::TaskStatus::Pending; }
    bool IsFaulted() const { return Status() == detail::TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == detail::TaskStatus::Canceled; }
    // The exception's message when faulted, empty otherwise.
    std::string Error() const { return state_ ? state_->Error() : std::string(); }

    // Only meaningful once completed without fault or cancel; reading it earlier is a bug and
    // throws std::logic_error.
    template <class U = T>
    requires(!std::is_void_v<U>) const U& Result() const {
        if (Status() != detail::TaskStatus::Succeeded)
            throw std::logic_error("Task result read before it completed successfully");
        return state_->Value();
    }

    // The callback runs once, on the main thread, during MainThreadQueue::RunPending after the
    // task completes (the next one if it already has); callbacks run in attach order.
    void OnCompleted(std::function<void()> callback) const {
        if (state_)
            state_->Attach(std::move(callback));
        else
            MainThreadQueue::Post(std::move(callback));
    }

private:
    friend class TaskPool;

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    detail::TaskStatus Status() const {
        return state_ ? state_->Status() : detail::TaskStatus::Canceled;
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
