#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

TEST(Log, CaptureSeesExactTextsByLevel) {
    testing_support::LogCapture capture;
    engine::Log::Info("a");
    engine::Log::Warning("b");
    engine::Log::Error("b");
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "a"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "b"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "b"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "a"), 0);
}

}  // namespace
