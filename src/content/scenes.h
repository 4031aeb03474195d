#pragma once
// The game's scenes: 0 is the first scene, 1 the main game. Both are built in code from the data in
// assets/, here.

namespace Velmora::Content {

constexpr int FIRST_SCENE = 0;
constexpr int MAIN_SCENE = 1;

void RegisterScenes();

}  // namespace Velmora::Content
