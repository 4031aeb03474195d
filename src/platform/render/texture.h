#pragma once
// A picture on the CPU side (RGBA, 8 bits a channel, rows from the bottom up as the GPU reads them)
// that the graphics device uploads on first use and again after every Apply(). Headless runs keep
// only the CPU side.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace Platform {

enum class TextureWrap : uint8_t { Clamp, Repeat };
enum class TextureFilter : uint8_t { Nearest, Linear };

class Texture {
public:
    Texture(int width, int height, Color32 fill = Color32{255, 255, 255, 255});
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::string name;
    TextureWrap wrap = TextureWrap::Clamp;
    TextureFilter filter = TextureFilter::Linear;

    // Pixel (0, 0) is the bottom-left corner. Out-of-range reads give clear, writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Bilinear read at texture coordinates (0..1), honouring the wrap mode.
    Color GetPixelBilinear(float u, float v) const;
    const std::vector<Color32>& Pixels() const { return pixels_; }
    std::vector<Color32>& MutablePixels() { return pixels_; }
    void Resize(int width, int height, Color32 fill = Color32{0, 0, 0, 0});
    // Marks the CPU pixels as changed, so the device uploads them again before the next draw.
    void Apply() { ++version_; }
    uint64_t Version() const { return version_; }

    // A shared 1 x 1 white texture: what untextured drawing samples.
    static const std::shared_ptr<Texture>& White();

    // The device's handle and the version it uploaded (owned by the device; 0 = not uploaded).
    uint32_t gpuHandle = 0;
    uint64_t gpuVersion = 0;

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
};

}  // namespace Platform
