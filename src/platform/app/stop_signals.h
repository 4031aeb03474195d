#pragma once
// While alive, SIGINT and SIGTERM ask the running loop to stop instead of killing the process, so the
// game quits the normal way and saves (Ctrl+C in a terminal, a session ending, a service manager).
namespace Platform {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    static bool Requested();
};

}  // namespace Platform
