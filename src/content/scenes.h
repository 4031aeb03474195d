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

}  // namespace Velmora::Content
