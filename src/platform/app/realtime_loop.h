#pragma once
// Runs the frame loop against the real clock without a window: each frame gets the measured time
// since the previous one, and the loop sleeps to hold the target frame rate. Stops when the game
// quits, after `maxFrames` frames (0 = no limit), or on an interrupt or terminate signal (which is
// delivered to the game as a quit, so the save is flushed).
#include <cstdint>

namespace Platform {

class Engine;

int64_t RunRealtimeLoop(Engine& engine, int64_t maxFrames);

}  // namespace Platform
