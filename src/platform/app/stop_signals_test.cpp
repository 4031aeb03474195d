#include "platform/app/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/app/headless_app.h"
#include "platform/app/realtime_loop.h"

namespace {

TEST(StopSignals, AnInterruptOrATerminationAsksTheLoopToStopAndQuitTheGame) {
    for (int sig : {SIGINT, SIGTERM}) {
        {
            const Platform::StopSignals signals;
            EXPECT_FALSE(Platform::StopSignals::Requested());
            std::raise(sig);  // handled: the process goes on
            EXPECT_TRUE(Platform::StopSignals::Requested());
        }
        // A new watch starts clear.
        const Platform::StopSignals again;
        EXPECT_FALSE(Platform::StopSignals::Requested());
    }
    // The real-time loop stops at the signal and quits the engine, which saves.
    Platform::HeadlessApp app;
    struct RaiseOnce : Platform::Component {
        int frames = 0;
        void Update() override {
            if (++frames == 3) std::raise(SIGTERM);
        }
    };
    Platform::GameObject::Create("Raiser").AddComponent<RaiseOnce>();
    EXPECT_EQ(Platform::RunRealtimeLoop(app.GetEngine(), 100), 3);
    EXPECT_TRUE(app.GetEngine().QuitRequested());
}

}  // namespace
