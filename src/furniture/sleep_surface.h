#pragma once
// Where a sleeper lies in the home: every bed model (the first bare mattress too) marks the top of
// its mattress with an empty child of this name, and the bed in use is the one shown. Whoever lays a
// figure in bed asks for the height here, so a bought bed is slept on, not in.
namespace Velmora {

constexpr const char* SLEEP_SURFACE = "SleepSurface";
// Where the beds are: the home with its first ones, and the placer of the bought pieces.
constexpr const char* HOME_ROOT = "Room";
constexpr const char* FURNITURE_ROOT = "Furniture";

// The world height of the highest shown bed top; fallback when the home has no marked bed.
float SleepSurfaceHeight(float fallback);

}  // namespace Velmora
