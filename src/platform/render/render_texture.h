#pragma once
// A texture the GPU draws into: a camera whose targetTexture is set renders here instead of the
// screen, and materials can sample the result the same frame. The CPU pixels hold what was last
// uploaded or read back; ReadPixels copies the GPU's picture into them (for tests, thumbnails and
// pixel checks), without marking them for upload again.
#include "platform/render/texture.h"

namespace Platform {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, bool depthBuffer = true);

    bool HasDepthBuffer() const { return depthBuffer_; }

    // Copies the GPU's pixels into Pixels(). False (pixels unchanged) without a graphics device or
    // before anything was drawn into it.
    bool ReadPixels();

private:
    bool depthBuffer_;
};

}  // namespace Platform
