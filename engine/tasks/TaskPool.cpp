#include "engine/tasks/TaskPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/tasks/CancellationSource.h"
#include "engine/tasks/MainThreadQueue.h"

namespace engine {

struct TaskPoolState {
    using JobPtr = std::unique_ptr<TaskPool::Job>;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<JobPtr> queue;
    std::vector<std::thread> threads;
    TaskPool::Mode mode = TaskPool::Mode::Threads;
    bool stopping = false;
    // Cancelled by a reset; every job's token answers for it.
    CancellationSource epoch;
    // Bumped by a reset so a RunManual loop stops if a job resets the pool.
    unsigned long generation = 0;

    TaskPoolState() {
        // Workers post continuations while being joined at exit, so the queue must be built
        // first and therefore destroyed last.
        MainThreadQueue::PendingCount();
        Start(TaskPool::Mode::Threads);
    }

    ~TaskPoolState() { Stop(); }

    void Start(TaskPool::Mode newMode) {
        std::lock_guard lock(mutex);
        mode = newMode;
        stopping = false;
        epoch = CancellationSource();
        ++generation;
        if (mode != TaskPool::Mode::Threads) return;
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        for (unsigned i = 0; i < count; ++i) threads.emplace_back([this] { WorkerLoop(); });
    }

    void Stop() {
        std::deque<JobPtr> abandoned;
        std::vector<std::thread> joining;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            epoch.Cancel();
            abandoned.swap(queue);
            joining.swap(threads);
            ++generation;
        }
        wake.notify_all();
        for (auto& job : abandoned) job->Abandon();
        abandoned.clear();
        for (auto& thread : joining) thread.join();
    }

    void WorkerLoop() {
        for (;;) {
            JobPtr job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                if (stopping) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            TaskPool::Execute(*job);
        }
    }
};

namespace {

TaskPoolState& Pool() {
    static TaskPoolState state;
    return state;
}

}  // namespace

void TaskPool::Reset(Mode mode) {
    TaskPoolState& pool = Pool();
    pool.Stop();
    MainThreadQueue::Clear();
    pool.Start(mode);
}

void TaskPool::Enqueue(std::unique_ptr<Job> job, CancellationToken token) {
    TaskPoolState& pool = Pool();
    {
        std::lock_guard lock(pool.mutex);
        if (!pool.stopping) {
            job->token = CancellationToken::Linked(token, pool.epoch.Token());
            pool.queue.push_back(std::move(job));
        }
    }
    if (job) {
        // Queued while a reset is joining the workers: it would never run.
        job->Abandon();
        return;
    }
    pool.wake.notify_one();
}

void TaskPool::Execute(Job& job) {
    if (job.token.IsCancellationRequested()) {
        job.Finish(detail::TaskStatus::Canceled, {});
        return;
    }
    bool faulted = false;
    std::string error;
    try {
        job.Invoke(job.token);
    } catch (const std::exception& e) {
        faulted = true;
        error = e.what();
    } catch (...) {
        faulted = true;
        error = "unknown exception";
    }
    // A function that saw the cancel returned early, whatever it returned or threw.
    if (job.token.WasObserved())
        job.Finish(detail::TaskStatus::Canceled, {});
    else if (faulted)
        job.Finish(detail::TaskStatus::Faulted, std::move(error));
    else
        job.Finish(detail::TaskStatus::Succeeded, {});
}

std::size_t TaskPool::RunManual(std::size_t count) {
    TaskPoolState& pool = Pool();
    std::size_t limit = 0;
    unsigned long generation = 0;
    {
        std::lock_guard lock(pool.mutex);
        if (pool.mode != Mode::Manual) return 0;
        limit = std::min(count, pool.queue.size());
        generation = pool.generation;
    }
    std::size_t ran = 0;
    while (ran < limit) {
        TaskPoolState::JobPtr job;
        {
            std::lock_guard lock(pool.mutex);
            if (pool.generation != generation || pool.queue.empty()) break;
            job = std::move(pool.queue.front());
            pool.queue.pop_front();
        }
        Execute(*job);
        ++ran;
    }
    return ran;
}

}  // namespace engine
