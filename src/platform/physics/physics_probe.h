#pragma once
// A fixed little physics scene (boxes and balls falling on a floor, knocking into each other, one
// kicked) run in a world of its own, so that builds can be compared: the same steps must give the
// same numbers natively and in the browser. The running game's world is left as it was.
#include <string>

namespace Platform {

// Needs an engine. The answer is JSON: {"steps": N, "values": ["..."]}, each value a float written
// with enough digits to read back bit for bit.
std::string RunPhysicsProbe();

}  // namespace Platform
