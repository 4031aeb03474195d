// Velmora: starts the game on the saved game in the user's data folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/scenes.h"
#include "content/shipped_data.h"
#include "data/save_load_manager.h"
#include "platform/app/application.h"
#include "platform/app/desktop_app.h"
#include "platform/app/engine.h"
#include "platform/app/realtime_loop.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/data_folder.h"
#include "platform/store/open_store.h"
#include "platform/ui/interface_systems.h"
#if defined(__EMSCRIPTEN__)
#include "platform/app/web_app.h"
#include "platform/store/web_store_backend.h"
#endif

namespace {
#if !defined(__EMSCRIPTEN__)  // the browser gives the game no command line
struct Options {
    Platform::DesktopOptions desktop;
    std::string dataDir;
    bool headless = false;
};

void PrintUsage() {
    std::printf(
        "usage: velmora [--frames N] [--screenshot FILE.png] [--size WxH] [--data-dir DIR] [--headless]\n"
        "  --frames N          stop after N frames\n"
        "  --screenshot FILE   save the last frame as a PNG (with --frames: a fixed 1/60 s per frame)\n"
        "  --size WxH          window size (default 540x960, a phone's shape)\n"
        "  --data-dir DIR      keep the saved game in DIR instead of the user's data folder\n"
        "  --headless          run the game without a window (servers, scripted runs)\n"
        "Set SDL_VIDEODRIVER=offscreen to render without a display.\n");
}

bool ParseInt(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && out >= 0;
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        if (std::strcmp(arg, "--frames") == 0 && hasValue && ParseInt(argv[++i], number)) {
            options.desktop.frames = number;
        } else if (std::strcmp(arg, "--screenshot") == 0 && hasValue) {
            options.desktop.screenshotPath = argv[++i];
        } else if (std::strcmp(arg, "--size") == 0 && hasValue) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) return false;
            options.desktop.width = w;
            options.desktop.height = h;
        } else if (std::strcmp(arg, "--data-dir") == 0 && hasValue) {
            options.dataDir = argv[++i];
        } else if (std::strcmp(arg, "--headless") == 0) {
            options.headless = true;
        } else {
            return false;
        }
    }
    // A screenshot of a scripted run should be the same picture every time.
    if (!options.desktop.screenshotPath.empty() && options.desktop.frames > 0) {
        options.desktop.fixedFrameTime = 1.0f / 60.0f;
    }
    return true;
}
#endif

void StartGame() {
    Velmora::Content::RegisterScenes();
    Platform::SceneManager::LoadSceneNow(Velmora::Content::FIRST_SCENE);
}

#if defined(__EMSCRIPTEN__)
// The saved game in the browser: IndexedDB, read before main ran, one transaction per commit.
std::unique_ptr<Platform::KeyValueStore> OpenWebSave() {
    return Platform::OpenWebStore(SaveLoadManager::CheckSaveFormat);
}

// In the browser: the page's canvas, the browser's storage and its main loop. main returns with the
// game running; the page shows the player why when it cannot start.
int RunInBrowser(const Velmora::ShippedDataResult& shipped) {
    if (!shipped.ok) {
        Platform::ReportWebStartFailure("The game's data is broken: " + shipped.message);
        return 1;
    }
    Platform::EngineSettings settings;
    settings.openStore = OpenWebSave;
    Platform::Log::Info(Platform::Application::ProductName() + " " + Platform::Application::Version() +
                        " in the browser");
    return Platform::RunWeb({}, std::move(settings), StartGame);
}
#endif
}  // namespace

int main(int argc, char** argv) {
#if defined(__EMSCRIPTEN__)
    (void)argc;
    (void)argv;
    return RunInBrowser(Velmora::LoadShippedData());
#else
    Options options;
    if (!Parse(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    // A shipped file that fails its checks is a broken build: say which and where, and never open a
    // window on it. The log echoes the line to standard error.
    const Velmora::ShippedDataResult shipped = Velmora::LoadShippedData();
    if (!shipped.ok) {
        Platform::Log::Error("Cannot start: shipped data is broken: " + shipped.message);
        return 1;
    }
    if (!options.dataDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.dataDir, error);
    }
    const std::string storePath =
        options.dataDir.empty() ? Platform::DefaultStorePath() : options.dataDir + "/save.sqlite";

    Platform::EngineSettings settings;
    // Opened by the engine as it starts (the desktop loads its graphics driver meanwhile); the save's
    // format is checked before anything reads it: one from a newer game is set aside.
    settings.openStore = [storePath] {
        return Platform::OpenSqliteStore(storePath, SaveLoadManager::CheckSaveFormat);
    };
    // The local analytics log sits beside the save.
    settings.dataFolder = options.dataDir.empty() ? Platform::UserDataFolder() : options.dataDir;
    Platform::Log::Info(Platform::Application::ProductName() + " " + Platform::Application::Version() +
                        "; saved game: " + storePath);

    // Compiled shader programs are kept with the user's caches, whichever save is played.
    if (const std::string cache = Platform::UserCacheFolder(); !cache.empty()) {
        options.desktop.programCachePath = cache + "/programs.bin";
    }

    if (options.headless) {
        Platform::Engine engine(std::move(settings));
        Platform::InterfaceSystems interface(engine);
        StartGame();
        const long long frames = Platform::RunRealtimeLoop(engine, options.desktop.frames);
        Platform::Log::Info("Stopped after " + std::to_string(frames) + " frames.");
        return 0;
    }
    return Platform::RunDesktop(options.desktop, std::move(settings), StartGame);
#endif
}
