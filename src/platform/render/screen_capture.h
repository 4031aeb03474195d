#pragma once
// Screenshots for game code (a share button, the debug menu, picture tests).
#include <string>

namespace Platform {

class ScreenCapture {
public:
    // Saves the screen as a PNG file once the current frame has been drawn (a capture asked for
    // mid-frame shows that frame complete, interface included). False, with a log line, when
    // nothing draws (headless runs).
    static bool Save(const std::string& path);
};

}  // namespace Platform
