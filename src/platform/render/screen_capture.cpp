/*
 * Passes a screenshot request to the running renderer; true means the request was queued, not that
 * a file has been written.
 */
#include "platform/render/screen_capture.h"

#include "platform/log/log.h"
#include "platform/render/renderer.h"

namespace Platform {

bool ScreenCapture::Save(const std::string& path) {
    Renderer* renderer = Renderer::Instance();
    if (renderer == nullptr) {
        Log::Warning("No screen to capture: nothing draws in this run.");
        return false;
    }
    renderer->RequestScreenshot(path);
    return true;
}

}  // namespace Platform
