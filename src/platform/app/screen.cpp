#include "platform/app/screen.h"

#include <algorithm>

namespace Platform {
namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0.0f ? dpi : 160.0f; }

}  // namespace Platform
