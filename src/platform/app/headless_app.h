#pragma once
// The headless backend: no window and no GPU. It steps the frame loop with a fixed frame time, a
// manual wall clock that moves with the frames, a seeded random generator and scripted input, so a
// run is exactly repeatable. Logic tests, scenario tests and the simulator run on it.
#include <cstdint>
#include <memory>

#include "platform/app/engine.h"
#include "platform/input/input_script.h"
#include "platform/time/clock.h"

namespace Platform {

struct HeadlessSettings {
    float frameTime = 1.0f / 60.0f;
    int screenWidth = 1080;
    int screenHeight = 1920;
    uint64_t randomSeed = 1;
    // The saved game; a fresh memory store when null.
    std::unique_ptr<KeyValueStore> store;
    // Where the wall clock starts: 2026-01-05 09:00:00 at UTC+00:00 unless set.
    DateTime startTime = *DateTime::FromParts(2026, 1, 5, 9, 0, 0, 0, 0);
};

class HeadlessApp {
public:
    explicit HeadlessApp(HeadlessSettings settings = {});
    ~HeadlessApp();

    Engine& GetEngine() { return *engine_; }
    InputFeed& Input() { return engine_->Input(); }
    InputScript& Script() { return script_; }
    ManualClock& Clock() { return clock_; }
    float FrameTime() const { return frameTime_; }

    // Runs frames: due scripted input first, then the frame; the wall clock moves by the frame time.
    void Step(int frames = 1);
    // Runs as many frames as cover this much game time at the fixed frame time.
    void RunSeconds(double seconds);
    // Runs until the script has applied every planned action.
    void RunScript();

    // The window is resized or the phone turned: the next frame lays out for the new size, as the
    // desktop backend does when its window reports a new drawable size.
    void Resize(int width, int height);

    // The app leaves the foreground for this long (focus lost, clock moved on, focus back).
    void Background(double seconds);
    void Quit() { engine_->Quit(); }

private:
    ManualClock clock_;  // before the engine, which keeps a pointer to it
    std::unique_ptr<Engine> engine_;
    InputScript script_;
    float frameTime_;
};

}  // namespace Platform
