#pragma once
// The development log. Every failure the game handles is written here (and to standard error),
// and tests read the recent lines back to check what was reported.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/events/event.h"

namespace Platform {

enum class LogLevel { Info, Warning, Error };

// The titles shown in the on-screen console and on standard error.
const char* LogLevelTitle(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // The most recent lines, oldest first (at most MAX_LINES are kept).
    static const std::deque<LogLine>& Lines();
    // True when a kept line of that level (or any level) contains the text.
    static bool Contains(std::string_view text);
    static bool Contains(LogLevel level, std::string_view text);
    static size_t Count(LogLevel level);
    static void Clear();

    // Echo to standard error (on by default; tests may silence it).
    static void SetEcho(bool echo);

    // Raised for every line, after it is stored: the on-screen console listens here.
    static Event<const LogLine&>& OnLine();

    static constexpr size_t MAX_LINES = 2000;
};

}  // namespace Platform
