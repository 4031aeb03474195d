/*
 * Moves pictures between PNG files and Color32 arrays, turning the row order over in both
 * directions because memory starts at the bottom row and the file at the top. Loading a texture
 * goes through the same reader and then hands the pixels to a new texture. Failures are logged
 * where they happen and come back as false or null.
 */
#include "platform/render/image_file.h"

#include <algorithm>
#include <filesystem>

#include "platform/log/log.h"
#include "platform/render/texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

namespace Platform {

bool WritePng(const std::string& path, int width, int height, const Color32* pixels) {
    if (width <= 0 || height <= 0 || pixels == nullptr) {
        Log::Error("Nothing to write to " + path + ".");
        return false;
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The error code overload keeps a failed folder creation from throwing; the write below then
    // fails and reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    // Flipped by hand: the library's own flip is a global switch that would change other callers too.
    std::vector<Color32> topDown(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 copies memory row 2, and output row 2 copies memory row 0.
        const Color32* row = pixels + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
        std::copy(row, row + width, topDown.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    // Four channels a pixel, and a stride of width * 4 bytes because the rows are packed without
    // padding.
    if (stbi_write_png(path.c_str(), width, height, 4, topDown.data(), width * 4) == 0) {
        Log::Error("Could not write the picture " + path + ".");
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<Color32>& pixels) {
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the loop below can step four bytes a
    // pixel; channels only receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        Log::Error("Could not read the picture " + path + ": " + stbi_failure_reason());
        return false;
    }
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* row =
            data + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + static_cast<size_t>(x) * 4;
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                Color32{p[0], p[1], p[2], p[3]};
        }
    }
    // The decoder owns its buffer, so it is released once the pixels are copied out.
    stbi_image_free(data);
    return true;
}

std::shared_ptr<Texture> LoadPngTexture(const std::string& path) {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    // ReadPng has already logged the reason.
    if (!ReadPng(path, width, height, pixels)) return nullptr;
    auto texture = std::make_shared<Texture>(width, height);
    texture->name = std::filesystem::path(path).stem().string();
    texture->MutablePixels() = std::move(pixels);
    texture->Apply();
    return texture;
}

}  // namespace Platform
