#pragma once
// A frame drawn by an offscreen window, saved as a PNG for people to look at and read back for the
// picture tests' checks (rows from the bottom up, as the screen's coordinates run).
#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/desktop_app.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/image_file.h"

namespace Velmora::Testing {

struct CapturedFrame {
    std::vector<Platform::Color32> pixels;
    int width = 0;
    int height = 0;

    // False when the frame cannot be saved or read back.
    bool Capture(Platform::DesktopApp& app, const std::string& path) {
        return app.CaptureScreenshot(path) && Platform::ReadPng(path, width, height, pixels);
    }
    // The pixel under a screen point, clamped to the frame.
    Platform::Color32 At(Platform::Vector2 p) const {
        const int px = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int py = std::clamp(static_cast<int>(p.y), 0, height - 1);
        return pixels[static_cast<size_t>(py * width + px)];
    }
};

}  // namespace Velmora::Testing
