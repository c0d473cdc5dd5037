#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Collects every log line written while it lives; the console stays quiet meanwhile. When the
// test has failed by the time the capture ends, it prints what it caught, so the lines that would
// have explained the failure are not lost.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<engine::LogLine> Lines() const;
    int Count(engine::LogLevel level, std::string_view text) const;
    bool Contains(engine::LogLevel level, std::string_view text) const {
        return Count(level, text) > 0;
    }
    // Lines whose printed form (source included) contains the fragment, any level.
    int CountContaining(std::string_view fragment) const;
    int CountLevel(engine::LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<engine::LogLine> lines_;
    int sink_ = 0;
    bool consoleWas_ = true;
};

}  // namespace testing_support
