/*
 * Sets up a texture that starts out transparent black and copies the GPU's picture back into its
 * CPU pixels on request.
 */
#include "platform/render/render_texture.h"

#include "platform/render/graphics_device.h"

namespace Platform {

RenderTexture::RenderTexture(int width, int height, bool depthBuffer)
    : Texture(width, height, Color32{0, 0, 0, 0}), depthBuffer_(depthBuffer) {
    filter = TextureFilter::Linear;
    wrap = TextureWrap::Clamp;
}

bool RenderTexture::ReadPixels() {
    GraphicsDevice* device = GraphicsDevice::Current();
    // Checked before MutablePixels() is called, so these failures leave the pixels alone.
    if (device == nullptr || gpuHandle == 0 || Width() == 0 || Height() == 0) return false;
    return device->ReadPixels(this, 0, 0, Width(), Height(), MutablePixels().data());
}

}  // namespace Platform
