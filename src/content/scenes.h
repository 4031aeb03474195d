#pragma once
// The game's scenes: 0 is the first scene, 1 the main game. Both are built in code from the data in
// assets/, here.

namespace Velmora {
class GameManager;
}

namespace Velmora::Content {

constexpr int FIRST_SCENE = 0;
constexpr int MAIN_SCENE = 1;

void RegisterScenes();

// The game manager's object with the needs manager and the day system, as the main scene has them;
// every component exists before any of them wakes.
GameManager& BuildGameManager();

// The game's single instances for the current engine, each made when it does not exist yet (the
// main scene is built again after a group change; the persistent ones are kept): those of
// progression/persistent_instances.h, awake at once so the rest of the build may read them, then the
// game manager with the needs manager and the day system, and the input system. The game manager
// wakes with the build it is part of (it looks for the scene's camera), so it is returned.
// Everything made here ends with the engine.
GameManager& CreateGameInstances();

}  // namespace Velmora::Content
