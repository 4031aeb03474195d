/*
 * Keeps a texture's pixels in main memory, row after row, with bounds-checked access and a
 * smoothed read that follows GPU sampling. The constructor and Resize set the size and the pixel
 * array together, so the array always holds width times height entries, and negative sizes count
 * as 0. The GPU copy is tracked by a handle, which the destructor gives back.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/graphics_device.h"

namespace Platform {
namespace {

// Needs a size of at least 1. With size 4, Repeat turns -1 into 3 and 5 into 1, while clamping
// gives 0 and 3. C++ keeps the sign in %, hence the correction for negative results.
int Wrap(int i, int size, TextureWrap wrap) {
    if (wrap == TextureWrap::Repeat) {
        const int r = i % size;
        return r < 0 ? r + size : r;
    }
    return std::clamp(i, 0, size - 1);
}

}  // namespace

Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Texture::~Texture() {
    if (gpuHandle != 0) {
        // The device may already be gone when a long-lived texture dies, and then there is nothing
        // to hand back.
        if (GraphicsDevice* device = GraphicsDevice::Current()) device->ReleaseTexture(*this);
    }
}

// Outside the image this reads as transparent black, and SetPixel ignores the write.
Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32{0, 0, 0, 0};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

Color Texture::GetPixelBilinear(float u, float v) const {
    if (width_ == 0 || height_ == 0) return Color::Clear();
    // Texel centres sit at (i + 0.5) / size, as the GPU samples them.
    const float fx = u * static_cast<float>(width_) - 0.5f;
    const float fy = v * static_cast<float>(height_) - 0.5f;
    // Floor, not a plain cast, which would round -0.5 up to 0. With width 4 and u = 0, fx is -0.5,
    // so x0 is -1 and tx is 0.5: an even mix of texel 0 with texel 3 when repeating, or with
    // itself when clamping.
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    const auto at = [this](int x, int y) {
        return ToColor(GetPixel(Wrap(x, width_, wrap), Wrap(y, height_, wrap)));
    };
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture::Resize(int width, int height, Color32 fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
    Apply();
}

// Built on first use and shared by all callers, so a pixel changed through it changes for
// everyone.
const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1, Color32{255, 255, 255, 255});
        t->name = "White";
        return t;
    }();
    return white;
}

}  // namespace Platform
