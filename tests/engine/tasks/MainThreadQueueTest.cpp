#include "engine/tasks/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

using engine::MainThreadQueue;

class MainThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Clear(); }
    void TearDown() override { MainThreadQueue::Clear(); }
    std::vector<std::string> ran;
};

TEST_F(MainThreadQueueTest, WorkPostedDuringRunPendingWaitsForTheNextCall) {
    MainThreadQueue::Post([this] {
        ran.push_back("a");
        MainThreadQueue::Post([this] { ran.push_back("b"); });
    });
    MainThreadQueue::Post([this] { ran.push_back("c"); });

    EXPECT_EQ(MainThreadQueue::RunPending(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(MainThreadQueue::PendingCount(), 1u);

    EXPECT_EQ(MainThreadQueue::RunPending(), 1u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(MainThreadQueue::RunPending(), 0u);
}

TEST_F(MainThreadQueueTest, ThrowingContinuationIsLoggedAndTheRestStillRun) {
    testing_support::LogCapture log;
    MainThreadQueue::Post([] { throw std::runtime_error("skid mesh apply failed"); });
    MainThreadQueue::Post([this] { ran.push_back("after"); });

    MainThreadQueue::RunPending();

    EXPECT_EQ(log.Count(engine::LogLevel::Error, "skid mesh apply failed"), 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
}

TEST_F(MainThreadQueueTest, ClearDropsWaitingWorkAndTheRestOfARunningBatch) {
    MainThreadQueue::Post([this] { ran.push_back("dropped"); });
    MainThreadQueue::Clear();
    EXPECT_EQ(MainThreadQueue::RunPending(), 0u);

    MainThreadQueue::Post([this] {
        ran.push_back("resets");
        MainThreadQueue::Clear();
    });
    MainThreadQueue::Post([this] { ran.push_back("owner gone"); });
    EXPECT_EQ(MainThreadQueue::RunPending(), 1u);
    EXPECT_EQ(ran, (std::vector<std::string>{"resets"}));

    // The queue keeps working after a clear.
    MainThreadQueue::Post([this] { ran.push_back("next frame"); });
    MainThreadQueue::RunPending();
    EXPECT_EQ(ran.back(), "next frame");
}

TEST_F(MainThreadQueueTest, PostsFromManyThreadsAllArriveOnTheCaller) {
    int count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&count] {
            for (int i = 0; i < 250; ++i) MainThreadQueue::Post([&count] { ++count; });
        });
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(MainThreadQueue::RunPending(), 1000u);
    EXPECT_EQ(count, 1000);
}

}  // namespace
