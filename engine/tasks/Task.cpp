#include "engine/tasks/Task.h"

namespace engine::detail {

TaskStatus TaskStateBase::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::string TaskStateBase::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void TaskStateBase::Attach(std::function<void()> callback) {
    if (!callback) return;
    std::lock_guard lock(mutex_);
    if (status_ == TaskStatus::Pending) {
        continuations_.push_back(std::move(callback));
        return;
    }
    // Posted under the lock, like Finish does, so it cannot overtake earlier callbacks.
    MainThreadQueue::Post(std::move(callback));
}

void TaskStateBase::Finish(TaskStatus status, std::string error) {
    std::lock_guard lock(mutex_);
    if (status_ != TaskStatus::Pending) return;
    status_ = status;
    error_ = std::move(error);
    for (auto& callback : continuations_) MainThreadQueue::Post(std::move(callback));
    continuations_.clear();
}

void TaskStateBase::Abandon() {
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    if (status_ != TaskStatus::Pending) return;
    status_ = TaskStatus::Canceled;
    dropped.swap(continuations_);
    // The lock is released before `dropped` is destroyed, so a capture's destructor may attach.
}

}  // namespace engine::detail
