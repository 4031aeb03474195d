/*
 * Runs an Engine without a window, on a clock owned here. Each step applies scripted input, moves
 * that clock, then runs one frame, so the frame sees both.
 */
#include "platform/app/headless_app.h"

#include <cmath>

#include "platform/app/screen.h"
#include "platform/store/key_value_store.h"

namespace Platform {

HeadlessApp::HeadlessApp(HeadlessSettings settings) : frameTime_(settings.frameTime) {
    clock_.Set(settings.startTime);
    EngineSettings engineSettings;
    engineSettings.store = std::move(settings.store);
    engineSettings.clock = &clock_;
    engineSettings.randomSeed = settings.randomSeed;
    engineSettings.screenWidth = settings.screenWidth;
    engineSettings.screenHeight = settings.screenHeight;
    engine_ = std::make_unique<Engine>(std::move(engineSettings));
}

// Members die in reverse order, so script_ would go before engine_; this ends the engine first.
HeadlessApp::~HeadlessApp() { engine_.reset(); }

void HeadlessApp::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        script_.ApplyNextFrame(engine_->Input());
        clock_.AdvanceSeconds(frameTime_);
        engine_->RunFrame(frameTime_);
    }
}

void HeadlessApp::RunSeconds(double seconds) {
    // Rounds up: 0.02 s at 1/60 is 1.2 frames, so 2 run. The 1e-6 stops rounding error just above
    // a whole number adding a frame.
    Step(static_cast<int>(std::ceil(seconds / static_cast<double>(frameTime_) - 1e-6)));
}

void HeadlessApp::RunScript() { Step(script_.FramesLeft()); }

void HeadlessApp::Resize(int width, int height) { Screen::SetSize(width, height); }

void HeadlessApp::Background(double seconds) {
    engine_->SetApplicationFocus(false);
    clock_.AdvanceSeconds(seconds);
    engine_->SetApplicationFocus(true);
}

}  // namespace Platform
