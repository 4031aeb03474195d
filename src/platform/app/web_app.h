#pragma once
// The web backend (emscripten): the desktop backend's SDL window, here the page's canvas with a
// WebGL2 context, and its frame, driven by the browser's main loop (one frame per animation frame)
// instead of a loop of our own, since nothing may block the browser's thread.
//
// What differs from the desktop:
//   - no threads: the graphics driver loads on the spot; no shader program cache (a browser keeps
//     compiled shaders itself);
//   - the canvas keeps the size the page's style gives it, in device pixels (CSS size times the
//     device pixel ratio), and follows it as the browser window changes;
//   - the page going out of sight (hidden, put away, unloaded) or the browser window losing focus
//     is the application losing focus, reported at once, while the page is still there to save;
//     coming back is gaining it;
//   - haptic pulses vibrate the phone where the browser can.
#include <functional>
#include <string>

#include "platform/app/desktop_app.h"
#include "platform/app/engine.h"

namespace Platform {

// Opens the backend on the page's canvas, calls onStart (register and load the scenes there) and
// hands the frames to the browser. Returns at once: 0 with the game running, 1 when the canvas has
// no WebGL2 context. Only in the web build.
int RunWeb(DesktopOptions options, EngineSettings settings, const std::function<void()>& onStart);

// Tells the page that the game cannot start and why, for it to show the player (Module.onGameError);
// RunWeb does so itself when it cannot open. Also logged.
void ReportWebStartFailure(const std::string& message);

}  // namespace Platform
