#pragma once
// The desktop backend: an SDL2 window with an OpenGL ES 3.0 context, the engine, and the renderer.
// The mouse's left button is also touch 0, so touch and mouse code both work with a mouse; real
// touch screens send their fingers as further touches. Screen positions reach the game in pixels
// with the origin at the bottom-left, like every other input.
//
// Works without a display too: with SDL_VIDEODRIVER=offscreen the window is an off-screen surface
// drawn by Mesa, which is how picture tests and screenshots run on a server.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/engine.h"

namespace Platform {

class Renderer;

struct DesktopOptions {
    int width = 540;  // window size in screen units; portrait, a phone's shape
    int height = 960;
    int64_t frames = 0;          // stop after this many frames; 0 runs until the player quits
    std::string screenshotPath;  // when set, the last frame is saved there as a PNG
    std::string title = "Velmora";
    bool vsync = true;
    // Samples per pixel, for smooth silhouettes in a window on a display (the off-screen driver draws
    // without); a driver that cannot multisample opens the window without.
    int multisamples = 4;
    // Where the linked shader programs are kept between runs, so a start after the first skips
    // compiling them; empty compiles them on every start.
    std::string programCachePath;
    // Above zero, every frame advances exactly this many seconds and nothing waits between frames,
    // so a scripted run draws the same pictures every time. Zero uses the measured frame time.
    float fixedFrameTime = 0.0f;
};

class DesktopApp {
public:
    explicit DesktopApp(DesktopOptions options = {});
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the engine, the window, the context and the renderer. False (with a log line) when no
    // window or OpenGL ES 3.0 context can be had. onStart (register and load the scenes there) runs
    // while the graphics driver loads, and the frames that put its scenes together run then too,
    // unseen: the first frame Run draws shows them finished.
    bool Open(EngineSettings settings, const std::function<void()>& onStart = {});
    bool IsOpen() const;

    Engine& GetEngine();
    Renderer& GetRenderer();
    const DesktopOptions& Options() const { return options_; }

    // Runs frames until the game quits or the frame limit is reached, pacing to the target frame
    // rate; saves the screenshot asked for in the options. Returns the number of frames run.
    int64_t Run();
    // One frame of the given length (events, the engine frame, presenting), without pacing: for
    // tests and tools that drive the loop themselves. False once the game has quit.
    bool RunFrame(float frameSeconds);
    // Frames as RunFrame runs them, of which only the last is drawn (the screen then shows where
    // they led).
    void Step(int frames, float frameSeconds = 1.0f / 60.0f);

    // What the window gaining or losing focus does: losing it lets go of every held finger and
    // button (their release would never arrive), then the engine tells the game. The web backend
    // reports the page's visibility here too.
    void ApplyFocus(bool hasFocus);

    // Saves the screen as a PNG: draws the current state again and reads the default framebuffer.
    bool CaptureScreenshot(const std::string& path);

    int DrawableWidth() const;
    int DrawableHeight() const;

private:
    struct Impl;
    bool OpenWindow();
    float StartupFrameTime() const;
    // One frame of start-up: run, not drawn; settles the start-up once a frame changes nothing.
    void RunStartupFrame(float frameSeconds, bool withEvents);
    void PumpEvents();
    void UpdateScreenSize();
    void Present();

    DesktopOptions options_;
    std::unique_ptr<Impl> impl_;  // the SDL and GL side stays in the source file
};

// Opens the desktop backend, calls onStart (register and load the scenes there), runs the loop and
// shuts down. Returns the process's exit code: 0, or 1 when no window could be opened.
int RunDesktop(const DesktopOptions& options, EngineSettings settings, const std::function<void()>& onStart);

}  // namespace Platform
