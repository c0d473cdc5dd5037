#include "tests/support/LogCapture.h"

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
        if (l.text.find(fragment) != std::string::npos) ++n;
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
