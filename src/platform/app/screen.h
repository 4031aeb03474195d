#pragma once
// The size of the surface the game draws on, in pixels. Backends set it; game code reads it.

namespace Platform {

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void SetSize(int width, int height);
    // Changes whenever the size does: interface rectangles laid out against the screen key their
    // cached sizes on it.
    static unsigned SizeVersion();
    static void SetDpi(float dpi);
};

}  // namespace Platform
