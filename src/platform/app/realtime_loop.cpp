/*
 * Runs engine frames on the calling thread, passing each the measured time since the last, until a
 * quit, a stop signal or the frame limit ends the loop.
 */
#include "platform/app/realtime_loop.h"

#include <chrono>
#include <thread>

#include "platform/app/engine.h"
#include "platform/app/stop_signals.h"
#include "platform/time/time.h"

namespace Platform {

int64_t RunRealtimeLoop(Engine& engine, int64_t maxFrames) {
    using SteadyClock = std::chrono::steady_clock;
    const StopSignals signals;

    int64_t frames = 0;
    auto previous = SteadyClock::now();
    while (!engine.QuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        if (StopSignals::Requested()) {
            engine.Quit();
            break;
        }
        const auto now = SteadyClock::now();
        const float elapsed = std::chrono::duration<float>(now - previous).count();
        previous = now;
        engine.RunFrame(elapsed);
        ++frames;

        const int rate = Time::TargetFrameRate();
        if (rate > 0) {
            // The deadline counts from the frame's start, so its work is included: at 60, a 5 ms
            // frame sleeps about 11.7 ms. After an overlong frame the deadline has passed and
            // there is no sleep.
            const auto frameEnd = now + std::chrono::duration_cast<SteadyClock::duration>(
                                            std::chrono::duration<double>(1.0 / rate));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    if (!engine.QuitRequested()) engine.Quit();
    return frames;
}

}  // namespace Platform
