#include "engine/tasks/TaskPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/tasks/CancellationSource.h"
#include "engine/tasks/MainThreadQueue.h"

namespace {

using engine::CancellationSource;
using engine::CancellationToken;
using engine::MainThreadQueue;
using engine::Task;
using engine::TaskPool;

// Polls instead of timing: the bound only stops a broken build from hanging.
template <class Done>
bool WaitUntil(Done done) {
    for (long i = 0; i < 50'000'000; ++i) {
        if (done()) return true;
        std::this_thread::yield();
    }
    return done();
}

class TaskPoolTest : public ::testing::Test {
protected:
    void SetUp() override { TaskPool::Reset(TaskPool::Mode::Manual); }
    // Also stops the threads of a test that switched to threads mode.
    void TearDown() override { TaskPool::Reset(TaskPool::Mode::Manual); }
};

TEST_F(TaskPoolTest, ManualModeRunsOnRunManualAndContinuesInAttachOrderAtRunPending) {
    int calls = 0;
    std::vector<std::string> order;
    Task<int> first = TaskPool::Run([&calls](CancellationToken) { return ++calls * 10; });
    Task<int> second = TaskPool::Run([&calls](CancellationToken) { return ++calls * 10; });
    first.OnCompleted([&order] { order.push_back("first 1"); });
    first.OnCompleted([&order] { order.push_back("first 2"); });

    EXPECT_EQ(MainThreadQueue::RunPending(), 0u);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(first.IsCompleted());

    EXPECT_EQ(TaskPool::RunManual(1), 1u);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    EXPECT_EQ(first.Result(), 10);
    EXPECT_TRUE(order.empty()) << "continuations wait for RunPending";

    // Attached after completion: queued behind the earlier ones, not run inline.
    first.OnCompleted([&order] { order.push_back("first 3"); });
    EXPECT_TRUE(order.empty());

    MainThreadQueue::RunPending();
    EXPECT_EQ(order, (std::vector<std::string>{"first 1", "first 2", "first 3"}));
    MainThreadQueue::RunPending();
    EXPECT_EQ(order.size(), 3u) << "each callback runs once";

    EXPECT_EQ(TaskPool::RunManual(), 1u);
    EXPECT_EQ(second.Result(), 20);
    EXPECT_EQ(TaskPool::RunManual(), 0u);
}

TEST_F(TaskPoolTest, FaultedTaskKeepsTheMessageAndStillContinues) {
    Task<int> faulted = TaskPool::Run(
        [](CancellationToken) -> int { throw std::runtime_error("damage pass lost its mesh"); });
    Task<> unknown = TaskPool::Run([](CancellationToken) { throw 42; });
    bool continued = false;
    faulted.OnCompleted([&continued] { continued = true; });
    TaskPool::RunManual();
    MainThreadQueue::RunPending();

    EXPECT_TRUE(faulted.IsCompleted());
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_FALSE(faulted.IsCanceled());
    EXPECT_EQ(faulted.Error(), "damage pass lost its mesh");
    EXPECT_THROW(faulted.Result(), std::logic_error);
    EXPECT_TRUE(continued);

    EXPECT_TRUE(unknown.IsFaulted());
    EXPECT_EQ(unknown.Error(), "unknown exception");
}

enum class During { Nothing, CancelAndPoll, CancelWithoutPolling, CancelPollAndThrow };

struct CancelCase {
    const char* name;
    bool cancelBeforeStart;
    During during;
    bool cancelAfterCompletion;
    bool expectRan;
    bool expectCanceled;
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

class TaskPoolCancelTest : public TaskPoolTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(TaskPoolCancelTest, CancelledOnlyWhenTheFunctionSawItOrNeverRan) {
    const CancelCase& c = GetParam();
    CancellationSource source;
    bool ran = false;
    Task<int> task = TaskPool::Run(
        [&ran, source, during = c.during](CancellationToken token) mutable {
            ran = true;
            if (during != During::Nothing) source.Cancel();
            if (during == During::CancelAndPoll && token.IsCancellationRequested()) return -1;
            if (during == During::CancelPollAndThrow && token.IsCancellationRequested())
                throw std::runtime_error("stopped");
            return 5;
        },
        source.Token());
    bool continued = false;
    task.OnCompleted([&continued] { continued = true; });

    if (c.cancelBeforeStart) source.Cancel();
    TaskPool::RunManual();
    if (c.cancelAfterCompletion) source.Cancel();
    MainThreadQueue::RunPending();

    EXPECT_EQ(ran, c.expectRan);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.IsCanceled(), c.expectCanceled);
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_TRUE(continued) << "a cancelled task still continues";
    if (c.expectCanceled) {
        EXPECT_THROW(task.Result(), std::logic_error);
    } else {
        EXPECT_EQ(task.Result(), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskPoolCancelTest,
    ::testing::Values(
        CancelCase{"BeforeStart", true, During::Nothing, false, false, true},
        CancelCase{"DuringRunPolled", false, During::CancelAndPoll, false, true, true},
        CancelCase{"DuringRunPolledThenThrew", false, During::CancelPollAndThrow, false, true,
                   true},
        CancelCase{"DuringRunNeverPolled", false, During::CancelWithoutPolling, false, true, false},
        CancelCase{"AfterCompletion", false, During::Nothing, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskPoolTest, DefaultTaskReadsAsNeverRunAndStillContinues) {
    Task<int> none;
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_TRUE(none.IsCanceled());
    bool continued = false;
    none.OnCompleted([&continued] { continued = true; });
    EXPECT_FALSE(continued);
    MainThreadQueue::RunPending();
    EXPECT_TRUE(continued);
}

TEST_F(TaskPoolTest, ThreadsModeRunsOffTheMainThreadAndContinuesOnTheCaller) {
    TaskPool::Reset(TaskPool::Mode::Threads);
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kTasks = 100;
    std::vector<Task<std::thread::id>> tasks;
    std::vector<std::thread::id> continuedOn;
    for (int i = 0; i < kTasks; ++i) {
        tasks.push_back(
            TaskPool::Run([](CancellationToken) { return std::this_thread::get_id(); }));
        tasks.back().OnCompleted(
            [&continuedOn] { continuedOn.push_back(std::this_thread::get_id()); });
    }

    ASSERT_TRUE(WaitUntil([&tasks] {
        for (const auto& task : tasks)
            if (!task.IsCompleted()) return false;
        return true;
    }));
    EXPECT_TRUE(continuedOn.empty()) << "nothing continues on a worker";
    EXPECT_EQ(TaskPool::RunManual(), 0u);

    EXPECT_EQ(MainThreadQueue::RunPending(), static_cast<std::size_t>(kTasks));
    ASSERT_EQ(continuedOn.size(), static_cast<std::size_t>(kTasks));
    for (int i = 0; i < kTasks; ++i) {
        EXPECT_NE(tasks[i].Result(), mainThread);
        EXPECT_EQ(continuedOn[i], mainThread);
    }
}

class TaskPoolResetTest : public TaskPoolTest,
                          public ::testing::WithParamInterface<TaskPool::Mode> {};

TEST_P(TaskPoolResetTest, ResetWithPendingWorkCancelsItAndDropsContinuationsUncalled) {
    TaskPool::Reset(GetParam());
    std::atomic<int> started = 0;
    int continued = 0;
    auto owner = std::make_shared<int>(0);
    const std::weak_ptr<int> ownerAlive = owner;

    // Done, with its continuation still waiting for RunPending.
    Task<int> done = TaskPool::Run([](CancellationToken) { return 1; });
    TaskPool::RunManual();
    ASSERT_TRUE(WaitUntil([&done] { return done.IsCompleted(); }));
    done.OnCompleted([&continued, owner] { ++continued; });

    // More than the pool has threads, each busy until cancelled: some run, the rest wait.
    std::vector<Task<>> busy;
    for (int i = 0; i < 16; ++i) {
        busy.push_back(TaskPool::Run([&started](CancellationToken token) {
            ++started;
            while (!token.IsCancellationRequested()) std::this_thread::yield();
        }));
        busy.back().OnCompleted([&continued, owner] { ++continued; });
    }
    owner.reset();
    if (GetParam() == TaskPool::Mode::Threads) {
        ASSERT_TRUE(WaitUntil([&started] { return started > 0; }));
    }

    TaskPool::Reset(TaskPool::Mode::Manual);

    for (const auto& task : busy) {
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.IsCanceled());
    }
    EXPECT_EQ(done.Result(), 1);
    EXPECT_EQ(MainThreadQueue::RunPending(), 0u);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(ownerAlive.expired()) << "dropped continuations release their captures";
    if (GetParam() == TaskPool::Mode::Manual) {
        EXPECT_EQ(started, 0) << "queued work never ran";
    }

    // The pool carries on in its new mode.
    Task<int> after = TaskPool::Run([](CancellationToken) { return 2; });
    EXPECT_EQ(TaskPool::RunManual(), 1u);
    EXPECT_EQ(after.Result(), 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, TaskPoolResetTest,
                         ::testing::Values(TaskPool::Mode::Threads, TaskPool::Mode::Manual),
                         [](const auto& info) {
                             return info.param == TaskPool::Mode::Threads ? "Threads" : "Manual";
                         });

}  // namespace
