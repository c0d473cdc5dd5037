#include "engine/tasks/CancellationSource.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(CancellationSource, DefaultTokenIsNeverCancelled) {
    EXPECT_FALSE(engine::CancellationToken{}.IsCancellationRequested());
}

TEST(CancellationSource, CopiesOfSourceAndTokensShareOneRequest) {
    engine::CancellationSource source;
    engine::CancellationSource sourceCopy = source;
    const engine::CancellationToken token = source.Token();
    const engine::CancellationToken tokenCopy = token;
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_FALSE(source.IsCancellationRequested());

    std::thread([sourceCopy]() mutable { sourceCopy.Cancel(); }).join();

    EXPECT_TRUE(source.IsCancellationRequested());
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(tokenCopy.IsCancellationRequested());
    EXPECT_FALSE(engine::CancellationSource{}.Token().IsCancellationRequested());
}

}  // namespace
