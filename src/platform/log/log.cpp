/*
 * Stores log lines in one process-wide queue, oldest first, and reports each to standard error and
 * to subscribers. The static methods all work on the same state, and Write stores a line, echoes
 * it if asked, then notifies.
 */
#include "platform/log/log.h"

#include <cstdio>

namespace Platform {
namespace {
struct LogState {
    std::deque<LogLine> lines;
    bool echo = true;
    Event<const LogLine&> onLine;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelTitle(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARNING";
        case LogLevel::Error: return "ERROR";
    }
    return "INFO";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // Drops the oldest line before adding, so the queue never holds more than MAX_LINES.
    if (state.lines.size() >= MAX_LINES) state.lines.pop_front();
    state.lines.push_back(LogLine{level, std::string(message)});
    if (state.echo) {
        // A string_view need not end in a null, so the precision bounds what is printed.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelTitle(level), static_cast<int>(message.size()), message.data());
    }
    state.onLine.Invoke(state.lines.back());
}

const std::deque<LogLine>& Log::Lines() { return State().lines; }

bool Log::Contains(std::string_view text) {
    for (const LogLine& line : State().lines) {
        if (line.message.find(text) != std::string::npos) return true;
    }
    return false;
}

bool Log::Contains(LogLevel level, std::string_view text) {
    for (const LogLine& line : State().lines) {
        if (line.level == level && line.message.find(text) != std::string::npos) return true;
    }
    return false;
}

size_t Log::Count(LogLevel level) {
    size_t n = 0;
    for (const LogLine& line : State().lines) n += line.level == level ? 1 : 0;
    return n;
}

void Log::Clear() { State().lines.clear(); }

void Log::SetEcho(bool echo) { State().echo = echo; }

Event<const LogLine&>& Log::OnLine() { return State().onLine; }

}  // namespace Platform
