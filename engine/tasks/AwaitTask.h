#pragma once

#include "engine/core/Routine.h"
#include "engine/tasks/Task.h"

namespace engine {

// co_await AwaitTask(task) inside a routine: resumes on the main thread once the task finished
// (succeeded, faulted or cancelled). A routine stopped meanwhile is simply not resumed.
template <class T>
ExternalWait AwaitTask(const Task<T>& task) {
    return ExternalWait{
        [task](std::function<void()> resume) { task.OnCompleted(std::move(resume)); }};
}

}  // namespace engine
