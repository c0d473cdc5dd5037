#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    // What the line is about, as an object prints ("name (TypeName)"); empty for the engine's
    // own lines. See engine/core/ComponentLog.h.
    std::string source;

    // The line as printed: "<source>: <text>", or the text alone.
    std::string Printed() const { return source.empty() ? text : source + ": " + text; }
};

// Process-wide log. Sinks are called under a lock, in the order they were added, from whichever
// thread logs. The console sink is on by default and can be silenced (tests, benchmarks).
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text) { Write(level, {}, text); }
    static void Write(LogLevel level, std::string_view source, std::string_view text);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
