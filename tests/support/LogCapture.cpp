#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace testing_support {

LogCapture::LogCapture() {
    consoleWas_ = engine::Log::ConsoleEnabled();
    engine::Log::SetConsoleEnabled(false);
    sink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() {
    engine::Log::RemoveSink(sink_);
    engine::Log::SetConsoleEnabled(consoleWas_);
    if (!testing::Test::HasFailure()) return;
    std::lock_guard lock(mutex_);
    std::fprintf(stderr, "The log while the test ran (%zu lines):\n", lines_.size());
    for (const engine::LogLine& line : lines_)
        std::fprintf(stderr, "  [%s] %s\n", std::string(engine::Log::LevelName(line.level)).c_str(),
                     line.Printed().c_str());
}

std::vector<engine::LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int LogCapture::Count(engine::LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level && l.text == text) ++n;
    return n;
}

int LogCapture::CountContaining(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& l : lines_)
        if (l.Printed().find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::CountLevel(engine::LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace testing_support
