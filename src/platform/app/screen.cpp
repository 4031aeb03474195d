/*
 * Keeps one process-wide screen state, created on first use, behind static getters and setters.
 */
#include "platform/app/screen.h"

#include <algorithm>

namespace Platform {
namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
    unsigned sizeVersion = 1;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
unsigned Screen::SizeVersion() { return State().sizeVersion; }
void Screen::SetSize(int width, int height) {
    ScreenState& state = State();
    const int newWidth = std::max(1, width);
    const int newHeight = std::max(1, height);
    // An unchanged size, compared after clamping to at least 1, keeps the version: 0 by 0 sets 1
    // by 1, and repeating it changes nothing.
    if (newWidth == state.width && newHeight == state.height) return;
    state.width = newWidth;
    state.height = newHeight;
    ++state.sizeVersion;
}
// Zero, negative or NaN falls back to 160.
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0.0f ? dpi : 160.0f; }

}  // namespace Platform
