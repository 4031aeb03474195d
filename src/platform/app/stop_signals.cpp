/*
 * Signal handlers only set a flag, which the loop polls between frames.
 */
#include "platform/app/stop_signals.h"

#include <csignal>

namespace Platform {

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) {
    stopRequested = 1;
}
}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal arriving afterwards is not lost.
    stopRequested = 0;
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
}

StopSignals::~StopSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

bool StopSignals::Requested() {
    return stopRequested != 0;
}

}  // namespace Platform
