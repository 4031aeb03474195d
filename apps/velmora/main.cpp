// Velmora: starts the game on the saved game in the user's data folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/scenes.h"
#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/app/realtime_loop.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/data_folder.h"
#include "platform/store/open_store.h"

namespace {
struct Options {
    long long frames = 0;  // 0: until the player quits
    std::string dataDir;
};

void PrintUsage() {
    std::printf(
        "usage: velmora [--frames N] [--data-dir DIR]\n"
        "  --frames N      stop after N frames (for tests and scripted runs)\n"
        "  --data-dir DIR  keep the saved game in DIR instead of the user's data folder\n");
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            options.frames = std::strtoll(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || options.frames < 0) return false;
        } else if (std::strcmp(arg, "--data-dir") == 0 && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    if (!options.dataDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.dataDir, error);
    }
    const std::string storePath =
        options.dataDir.empty() ? Platform::DefaultStorePath() : options.dataDir + "/save.sqlite";

    Platform::EngineSettings settings;
    settings.store = Platform::OpenSqliteStore(storePath);
    Platform::Engine engine(std::move(settings));
    Platform::Log::Info(Platform::Application::ProductName() + " " + Platform::Application::Version() +
                        " started; saved game: " + storePath);

    Velmora::Content::RegisterScenes();
    Platform::SceneManager::LoadSceneNow(Velmora::Content::FIRST_SCENE);
    const long long frames = Platform::RunRealtimeLoop(engine, options.frames);
    Platform::Log::Info("Stopped after " + std::to_string(frames) + " frames.");
    return 0;
}
