#include "platform/app/desktop_app.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <system_error>
#include <thread>

#include "platform/app/application.h"
#include "platform/app/screen.h"
#include "platform/app/startup_clock.h"
#include "platform/app/stop_signals.h"
#include "platform/log/log.h"
#include "platform/render/gles_device.h"
#include "platform/render/renderer.h"
#include "platform/time/time.h"
#include "platform/ui/interface_systems.h"

namespace Platform {
namespace {

Key MapKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_BACKQUOTE:
            return Key::BackQuote;
        case SDLK_MINUS:
            return Key::Minus;
        case SDLK_EQUALS:
            return Key::Equals;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_PERIOD:
            return Key::Period;
        case SDLK_SLASH:
            return Key::Slash;
        default:
            return Key::None;
    }
}

MouseButton MapButton(Uint8 button, bool& known) {
    known = true;
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            known = false;
            return MouseButton::Left;
    }
}

// Loads the graphics library on a thread of its own until Finish; where no thread can be had, it
// loads on the spot.
class DriverLoader {
public:
    DriverLoader() {
#if defined(__EMSCRIPTEN__)
        // The browser has no threads for us, and its WebGL needs no loading worth one.
        loaded_ = SDL_GL_LoadLibrary(nullptr) == 0;
#else
        try {
            thread_ = std::thread([this] { loaded_ = SDL_GL_LoadLibrary(nullptr) == 0; });
        } catch (const std::system_error&) {
            loaded_ = SDL_GL_LoadLibrary(nullptr) == 0;
        }
#endif
    }
    ~DriverLoader() { Finish(); }
    DriverLoader(const DriverLoader&) = delete;
    DriverLoader& operator=(const DriverLoader&) = delete;

    // True when the library is loaded (and so holds one reference for the caller to give back). A
    // failure is not reported here: opening the window tries again and says why.
    bool Finish() {
        if (thread_.joinable()) thread_.join();
        return loaded_;
    }

private:
    std::thread thread_;
    bool loaded_ = false;
};

// A game whose scenes never stop making objects is shown after this many unseen frames anyway.
constexpr int MAX_STARTUP_FRAMES = 12;

// The figure is measured from the start of the process, so only its first window reports it.
bool firstFrameReported = false;

}  // namespace

struct DesktopApp::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    bool glLibraryLoaded = false;  // loaded by Open itself, so given back after the window
    bool vsyncActive = false;
    bool shown = false;           // the window stays hidden until it has a finished frame to show
    bool startupSettled = false;  // Run's unseen start-up frames are over
    int startupFrames = 0;
    int refreshRate = 60;
    std::unique_ptr<GlesDevice> device;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<InterfaceSystems> interface;  // before the engine goes: it unregisters itself
    int windowWidth = 1, windowHeight = 1;
    int drawableWidth = 1, drawableHeight = 1;
    bool mouseTouching = false;
    // Touch 0 is the mouse; a real finger gets the first free id from 1 up.
    struct Finger {
        SDL_FingerID id = 0;
        bool down = false;
    };
    std::array<Finger, InputSnapshot::MAX_TOUCHES> fingers{};

    // Window units (top-left origin) to pixels with the origin at the bottom-left.
    Vector2 FromWindow(float x, float y) const {
        const float sx = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
        const float sy = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
        return {(x + 0.5f) * sx, static_cast<float>(drawableHeight) - (y + 0.5f) * sy};
    }
    // SDL's normalised finger positions (0..1 over the window, top-left origin) to pixels.
    Vector2 FromNormalised(float x, float y) const {
        return {x * static_cast<float>(drawableWidth), (1.0f - y) * static_cast<float>(drawableHeight)};
    }
    int FingerSlot(SDL_FingerID id, bool claim) {
        for (size_t i = 1; i < fingers.size(); ++i) {
            if (fingers[i].down && fingers[i].id == id) return static_cast<int>(i);
        }
        if (!claim) return -1;
        for (size_t i = 1; i < fingers.size(); ++i) {
            if (!fingers[i].down) {
                fingers[i] = {id, true};
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

DesktopApp::DesktopApp(DesktopOptions options)
    : options_(std::move(options)), impl_(std::make_unique<Impl>()) {}

DesktopApp::~DesktopApp() {
    Impl& s = *impl_;
    // The engine goes first: its objects hand their meshes and textures back to the device, which
    // needs the context that is still current.
    s.interface.reset();
    if (s.engine && s.renderer) s.engine->RemoveSystem(*s.renderer);
    s.engine.reset();
    s.renderer.reset();
    s.device.reset();
    if (s.sdlStarted) Application::SetUrlOpener(nullptr);
    if (s.context != nullptr) SDL_GL_DeleteContext(s.context);
    if (s.window != nullptr) SDL_DestroyWindow(s.window);
    if (s.glLibraryLoaded) SDL_GL_UnloadLibrary();
    if (s.sdlStarted) SDL_Quit();
}

bool DesktopApp::Open(EngineSettings settings, const std::function<void()>& onStart) {
    Impl& s = *impl_;
    if (s.engine) return true;
    // The mouse is already touch 0; SDL's own copies of one as the other would press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Could not start the video system: ") + SDL_GetError());
        return false;
    }
    s.sdlStarted = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    {
        // Loading the graphics driver is most of opening the window (a software renderer brings a
        // whole compiler), and nothing of the game needs it before the first drawing: it loads on a
        // second thread while this one builds the engine and the first scene. SDL is not called here
        // until that thread is done.
        DriverLoader loader;
        // The screen's size in pixels is known once the window is; until then, the size asked for.
        settings.screenWidth = std::max(1, options_.width);
        settings.screenHeight = std::max(1, options_.height);
        s.engine = std::make_unique<Engine>(std::move(settings));
        // Layout and pointer events for every canvas; the renderer draws what the layout produced.
        s.interface = std::make_unique<InterfaceSystems>(*s.engine);
        if (onStart) {
            onStart();
            // A start scene hands over to the game's scene at the end of its first frame, and what
            // starting objects make wakes a frame later: the first frames show scenes still being put
            // together. They run now, undrawn (there is no window yet), until one changes nothing
            // of what the scenes are made of.
            const float frameTime = StartupFrameTime();
            while (!s.startupSettled) RunStartupFrame(frameTime, false);
        }
        s.glLibraryLoaded = loader.Finish();
    }
    if (!OpenWindow()) {
        s.interface.reset();
        s.engine.reset();
        return false;
    }
    UpdateScreenSize();
    s.renderer = std::make_unique<Renderer>(*s.device);
    s.engine->AddSystem(*s.renderer);
    Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    return true;
}

bool DesktopApp::OpenWindow() {
    Impl& s = *impl_;
    // Hidden until the first frame is drawn: a window shown earlier shows the player an empty frame.
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    // With multisampling first; a driver that cannot do it gets a second try without. Off screen
    // nobody watches, and reading that surface back returns one sample of each pixel rather than
    // their blend, which would cut the interface's soft edges off: pictures there are drawn without.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver != nullptr && std::string(driver) == "offscreen";
    const int wanted = offscreen ? 0 : std::max(0, options_.multisamples);
    for (const int samples : {wanted, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        s.window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, options_.width), std::max(1, options_.height), flags);
        if (s.window != nullptr) s.context = SDL_GL_CreateContext(s.window);
        if (s.context != nullptr || samples == 0) break;
        if (s.window != nullptr) SDL_DestroyWindow(s.window);
        s.window = nullptr;
    }
    if (s.window == nullptr) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        return false;
    }
    if (s.context == nullptr) {
        Log::Error(std::string("Could not create an OpenGL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    s.vsyncActive = options_.vsync && SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) s.refreshRate = mode.refresh_rate;

    s.device = std::make_unique<GlesDevice>(options_.programCachePath);
    if (!s.device->IsReady()) {
        Log::Error("The graphics device could not start; see the lines above.");
        return false;
    }
    return true;
}

float DesktopApp::StartupFrameTime() const {
    if (options_.fixedFrameTime > 0.0f) return options_.fixedFrameTime;
    const int rate = Time::TargetFrameRate();
    return 1.0f / static_cast<float>(rate > 0 ? rate : 60);
}

void DesktopApp::RunStartupFrame(float frameSeconds, bool withEvents) {
    Impl& s = *impl_;
    const uint64_t changesBefore = s.engine->MakeUpChanges();
    if (withEvents) PumpEvents();
    if (s.renderer) s.renderer->drawing = false;
    s.engine->RunFrame(frameSeconds);
    if (s.renderer) s.renderer->drawing = true;
    s.startupSettled = s.engine->MakeUpChanges() == changesBefore ||
                       ++s.startupFrames >= MAX_STARTUP_FRAMES || s.engine->QuitRequested();
}

bool DesktopApp::IsOpen() const {
    return impl_->engine != nullptr;
}
Engine& DesktopApp::GetEngine() {
    return *impl_->engine;
}
Renderer& DesktopApp::GetRenderer() {
    return *impl_->renderer;
}
int DesktopApp::DrawableWidth() const {
    return impl_->drawableWidth;
}
int DesktopApp::DrawableHeight() const {
    return impl_->drawableHeight;
}

void DesktopApp::UpdateScreenSize() {
    Impl& s = *impl_;
    SDL_GetWindowSize(s.window, &s.windowWidth, &s.windowHeight);
    SDL_GL_GetDrawableSize(s.window, &s.drawableWidth, &s.drawableHeight);
    s.windowWidth = std::max(1, s.windowWidth);
    s.windowHeight = std::max(1, s.windowHeight);
    s.drawableWidth = std::max(1, s.drawableWidth);
    s.drawableHeight = std::max(1, s.drawableHeight);
    Screen::SetSize(s.drawableWidth, s.drawableHeight);
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(s.window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
        // The display reports points; the game measures in drawable pixels.
        Screen::SetDpi(dpi * static_cast<float>(s.drawableWidth) / static_cast<float>(s.windowWidth));
    }
}

void DesktopApp::ApplyFocus(bool hasFocus) {
    Impl& s = *impl_;
    if (!s.engine) return;
    if (!hasFocus) {
        // A finger or button held while the window lost focus will never be seen released.
        s.engine->Input().ReleaseAll();
        s.mouseTouching = false;
        for (auto& f : s.fingers) f.down = false;
    }
    s.engine->SetApplicationFocus(hasFocus);
}

void DesktopApp::PumpEvents() {
    Impl& s = *impl_;
    InputFeed& input = s.engine->Input();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                s.engine->Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateScreenSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        ApplyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        ApplyFocus(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                s.engine->SetApplicationFocus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                s.engine->SetApplicationFocus(true);
                break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                const Vector2 p =
                    s.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                input.MoveMouse(p);
                if (s.mouseTouching) input.MoveTouch(0, p);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                bool known = false;
                const MouseButton button = MapButton(e.button.button, known);
                if (!known) break;
                const Vector2 p =
                    s.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                input.MoveMouse(p);
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down) {
                    input.PressMouse(button);
                } else {
                    input.ReleaseMouse(button);
                }
                if (button == MouseButton::Left) {
                    if (down) {
                        input.PressTouch(0, p);
                    } else {
                        input.MoveTouch(0, p);
                        input.ReleaseTouch(0);
                    }
                    s.mouseTouching = down;
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.ScrollMouse(Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) *
                                  flip);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                const Vector2 p = s.FromNormalised(e.tfinger.x, e.tfinger.y);
                const int id = s.FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) {
                    input.PressTouch(id, p);
                } else if (e.type == SDL_FINGERMOTION) {
                    input.MoveTouch(id, p);
                } else {
                    input.MoveTouch(id, p);
                    input.ReleaseTouch(id);
                    s.fingers[static_cast<size_t>(id)].down = false;
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat != 0) break;
                const Key key = MapKey(e.key.keysym.sym);
                if (key == Key::None) break;
                if (e.type == SDL_KEYDOWN) {
                    input.PressKey(key);
                } else {
                    input.ReleaseKey(key);
                }
                break;
            }
            default:
                break;
        }
    }
}

void DesktopApp::Present() {
    Impl& s = *impl_;
    // Shown with the finished frame waiting in the back buffer, so the first thing on screen is it.
    if (!s.shown) {
        SDL_ShowWindow(s.window);
        s.shown = true;
    }
    SDL_GL_SwapWindow(s.window);
    if (!firstFrameReported) {
        firstFrameReported = true;
        Log::Info(StartupClock::Describe("First frame presented", StartupClock::MillisecondsSinceStart()));
    }
}

bool DesktopApp::RunFrame(float frameSeconds) {
    Impl& s = *impl_;
    if (!s.engine || s.engine->QuitRequested()) return false;
    PumpEvents();
    s.engine->RunFrame(frameSeconds);
    Present();
    return !s.engine->QuitRequested();
}

void DesktopApp::Step(int frames, float frameSeconds) {
    Impl& s = *impl_;
    for (int i = 0; i < frames; ++i) {
        // Only the last frame is drawn: nobody sees the others, and drawing them in software is
        // most of what a test's seconds of play would cost.
        if (s.renderer) s.renderer->drawing = i == frames - 1;
        const bool running = RunFrame(frameSeconds);
        if (s.renderer) s.renderer->drawing = true;
        if (!running) break;
    }
}

int64_t DesktopApp::Run() {
    Impl& s = *impl_;
    if (!s.engine) return 0;
    using SteadyClock = std::chrono::steady_clock;
    int64_t frames = 0;
    bool captured = false;
    auto previous = SteadyClock::now();
    const StopSignals signals;
    while (!s.engine->QuitRequested() && (options_.frames <= 0 || frames < options_.frames)) {
        if (StopSignals::Requested()) break;
        const auto start = SteadyClock::now();
        const int rate = Time::TargetFrameRate();
        float elapsed = std::chrono::duration<float>(start - previous).count();
        if (frames == 0) elapsed = 1.0f / static_cast<float>(rate > 0 ? rate : 60);  // nothing measured yet
        previous = start;
        const float frameTime = options_.fixedFrameTime > 0.0f ? options_.fixedFrameTime : elapsed;

        // Scenes loaded after Open are put together here, unseen, as Open does with its own.
        if (!s.startupSettled) {
            RunStartupFrame(frameTime, true);
            continue;  // nobody sees these: no pacing, and they do not count as frames
        }
        PumpEvents();
        s.engine->RunFrame(frameTime);
        ++frames;
        // The last frame is read before it is presented, while the back buffer still holds it.
        if (!options_.screenshotPath.empty() && options_.frames > 0 && frames == options_.frames) {
            captured = s.renderer->SaveScreen(options_.screenshotPath);
        }
        Present();

        // Vsync paces by itself unless the game asks for fewer frames than the display shows. After
        // the last frame asked for there is nothing to wait for.
        const bool paceByHand = !s.vsyncActive || (rate > 0 && rate < s.refreshRate - 1);
        const bool lastFrame = options_.frames > 0 && frames >= options_.frames;
        if (options_.fixedFrameTime <= 0.0f && rate > 0 && paceByHand && !lastFrame) {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<SteadyClock::duration>(
                                                      std::chrono::duration<double>(1.0 / rate)));
        }
    }
    if (!options_.screenshotPath.empty() && !captured) CaptureScreenshot(options_.screenshotPath);
    if (!s.engine->QuitRequested()) s.engine->Quit();
    return frames;
}

bool DesktopApp::CaptureScreenshot(const std::string& path) {
    Impl& s = *impl_;
    if (!s.renderer) return false;
    // After a swap the back buffer's contents are undefined, so the frame is drawn again first.
    s.renderer->Render();
    const bool saved = s.renderer->SaveScreen(path);
    if (saved) Log::Info("Screenshot saved: " + path);
    return saved;
}

int RunDesktop(const DesktopOptions& options, EngineSettings settings, const std::function<void()>& onStart) {
    DesktopApp app(options);
    if (!app.Open(std::move(settings), onStart)) return 1;
    const int64_t frames = app.Run();
    Log::Info("Stopped after " + std::to_string(frames) + " frames.");
    return 0;
}

}  // namespace Platform
