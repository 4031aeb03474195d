#include "platform/app/web_app.h"

#if defined(__EMSCRIPTEN__)
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/application.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

namespace Platform {
namespace {

struct WebState {
    std::unique_ptr<DesktopApp> app;
    double previousMs = 0.0;  // when the last frame started; 0 before the first
    bool inFrame = false;
    // A focus change reported while a frame runs (a link opened from a button blurs the page on
    // the spot) waits for the frame's end: components are told between frames, as on the desktop.
    int pendingFocus = -1;
    const char* pendingWhy = "";
    bool firstFramePresented = false;
    // The frames run and the time spent in them, for the browser tests to compare with the native
    // frame benchmark (velmora_web_frame_stats).
    double framesRun = 0.0;
    double frameMs = 0.0;
};

WebState& State() {
    static WebState state;
    return state;
}

// clang-format off
EM_JS(void, VibrateDevice, (const int* pattern, int count), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
    var steps = [];
    for (var i = 0; i < count; ++i) steps.push(HEAP32[(pattern >> 2) + i]);
    try { navigator.vibrate(steps); } catch (e) {}
});

// SDL reports blur, focus and the page's visibility; a page put away whole (into the back-forward
// cache, or unloaded on a phone) may say so only through these.
EM_JS(void, ListenForPageShowAndHide, (), {
    window.addEventListener("pagehide", function() { _PlatformWebPageShown(0); });
    window.addEventListener("pageshow", function() { _PlatformWebPageShown(1); });
});

EM_JS(void, TellPageStartFailed, (const char* message), {
    if (typeof Module["onGameError"] === "function") Module["onGameError"](UTF8ToString(message));
});

EM_JS(void, TellPageFirstFrame, (), {
    if (typeof Module["onFirstFrame"] === "function") Module["onFirstFrame"]();
});
// clang-format on

// Vibration patterns (on, off, on, ... in milliseconds) standing in for a phone's haptic styles.
void PlayHapticOnDevice(HapticPulse pulse) {
    static constexpr std::array<int, 1> LIGHT = {10}, MEDIUM = {20}, HEAVY = {35}, SELECTION = {6};
    static constexpr std::array<int, 3> SUCCESS = {15, 60, 25};
    static constexpr std::array<int, 5> FAILURE = {30, 50, 30, 50, 30};
    switch (pulse) {
        case HapticPulse::LightImpact:
            return VibrateDevice(LIGHT.data(), LIGHT.size());
        case HapticPulse::MediumImpact:
            return VibrateDevice(MEDIUM.data(), MEDIUM.size());
        case HapticPulse::HeavyImpact:
            return VibrateDevice(HEAVY.data(), HEAVY.size());
        case HapticPulse::Selection:
            return VibrateDevice(SELECTION.data(), SELECTION.size());
        case HapticPulse::Success:
            return VibrateDevice(SUCCESS.data(), SUCCESS.size());
        case HapticPulse::Failure:
            return VibrateDevice(FAILURE.data(), FAILURE.size());
    }
}

void ReportFocus(bool hasFocus, const char* why) {
    WebState& s = State();
    if (!s.app) return;
    if (s.inFrame) {
        s.pendingFocus = hasFocus ? 1 : 0;
        s.pendingWhy = why;
        return;
    }
    s.pendingFocus = -1;
    const bool had = s.app->GetEngine().HasFocus();
    s.app->ApplyFocus(hasFocus);
    if (had != hasFocus) {
        Log::Info(std::string(hasFocus ? "Focus gained: " : "Focus lost: ") + why + ".");
    }
}

// Called by SDL as each event is raised, that is inside the browser's own event handler: a hidden
// page gets no more frames (a phone may end it while hidden), so its loss of focus cannot wait in the
// queue for the next one. The focus events are taken out of the queue, so nothing reports them twice.
int FocusEvents(void*, SDL_Event* event) {
    if (event->type == SDL_APP_TERMINATING) {
        ReportFocus(false, "the page is unloading");  // the save's last chance
        return 1;
    }
    if (event->type != SDL_WINDOWEVENT) return 1;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            ReportFocus(true, "the browser window has focus");
            return 0;
        case SDL_WINDOWEVENT_SHOWN:
            ReportFocus(true, "the page is shown");
            return 0;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ReportFocus(false, "the browser window lost focus");
            return 0;
        case SDL_WINDOWEVENT_HIDDEN:
            ReportFocus(false, "the page was hidden");
            return 0;
        default:
            return 1;
    }
}

void RunBrowserFrame() {
    WebState& s = State();
    const double now = emscripten_get_now();
    // The first frame has nothing measured before it; a frame after the page was hidden gets a long
    // time, which the engine clamps.
    const float elapsed =
        s.previousMs > 0.0 ? static_cast<float>((now - s.previousMs) / 1000.0) : 1.0f / 60.0f;
    s.previousMs = now;
    if (s.pendingFocus >= 0) ReportFocus(s.pendingFocus == 1, s.pendingWhy);
    s.inFrame = true;
    const bool running = s.app->RunFrame(elapsed);
    s.inFrame = false;
    s.framesRun += 1.0;
    s.frameMs += emscripten_get_now() - now;
    if (!s.firstFramePresented) {
        s.firstFramePresented = true;
        TellPageFirstFrame();
    }
    if (!running) {
        emscripten_cancel_main_loop();
        Application::SetHapticPlayer(nullptr);
        SDL_SetEventFilter(nullptr, nullptr);
        s.app.reset();  // closes the engine: the quit notice went out and the save is flushed
        Log::Info("The game has stopped.");
    }
}

}  // namespace

int RunWeb(DesktopOptions options, EngineSettings settings, const std::function<void()>& onStart) {
    WebState& s = State();
    if (s.app) return 0;
    // The canvas's own size from the page's style, so the first frames are laid out for it; SDL keeps
    // it in step from then on.
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS &&
        cssWidth >= 1.0 && cssHeight >= 1.0) {
        options.width = static_cast<int>(std::lround(cssWidth));
        options.height = static_cast<int>(std::lround(cssHeight));
    }
    options.programCachePath.clear();
    options.frames = 0;
    options.fixedFrameTime = 0.0f;
    s.app = std::make_unique<DesktopApp>(std::move(options));
    if (!s.app->Open(std::move(settings), onStart)) {
        s.app.reset();
        ReportWebStartFailure("This browser could not open a WebGL2 drawing surface for the game.");
        return 1;
    }
    SDL_SetEventFilter(FocusEvents, nullptr);
    ListenForPageShowAndHide();
    Application::SetHapticPlayer(PlayHapticOnDevice);
    // Zero frames per second: one frame per animation frame of the browser, at the display's rate.
    emscripten_set_main_loop(RunBrowserFrame, 0, 0);
    return 0;
}

void ReportWebStartFailure(const std::string& message) {
    Log::Error(message);
    TellPageStartFailed(message.c_str());
}

}  // namespace Platform

extern "C" EMSCRIPTEN_KEEPALIVE void PlatformWebPageShown(int shown) {
    Platform::ReportFocus(shown != 0, shown != 0 ? "the page is back" : "the page was put away");
}

// How many frames the game has run, the milliseconds spent in them (the game's own frame: update,
// layout and drawing calls) and the seconds its own clock has moved on (each frame's time, clamped
// after a stall), as the JSON {"frames": N, "ms": T, "seconds": S}. Read-only.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_web_frame_stats() {
    static char answer[128];
    const Platform::WebState& s = Platform::State();
    std::snprintf(answer, sizeof answer, "{\"frames\": %.0f, \"ms\": %.3f, \"seconds\": %.4f}", s.framesRun,
                  s.frameMs, Platform::Time::UnscaledTime());
    return answer;
}

#endif  // __EMSCRIPTEN__
