#pragma once
// A game window for the picture tests: drawn offscreen by the system's OpenGL ES, at the phone's
// frame time, on a fresh save in memory.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/desktop_app.h"
#include "platform/log/log.h"
#include "platform/store/open_store.h"
#include "progression/ab_manager.h"
#include "support/character_created.h"

namespace Velmora::Testing {

// The window, or nullptr when there is no OpenGL ES 3.0 context to draw with. With a group, the save
// holds a player of it who has made their character, as a returning player's does.
inline std::unique_ptr<Platform::DesktopApp> OpenOffscreenWindow(int width, int height, const char* group = nullptr) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Platform::Log::SetEcho(false);
    Platform::DesktopOptions options;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.width = width;
    options.height = height;
    auto app = std::make_unique<Platform::DesktopApp>(options);
    Platform::EngineSettings settings;
    settings.store = Platform::OpenMemoryStore(std::make_shared<Platform::MemoryStoreDisk>());
    if (!app->Open(std::move(settings))) return nullptr;
    if (group != nullptr) {
        app->GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, group);
        MarkCharacterCreated(app->GetEngine().Store());
    }
    return app;
}

}  // namespace Velmora::Testing
