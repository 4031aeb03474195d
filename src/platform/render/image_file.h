#pragma once
// PNG files: screenshots, picture tests and pictures loaded as textures. Pixels are RGBA rows from
// the bottom up, as textures and the GPU keep them; the files store them top-down, as viewers expect.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace Platform {

class Texture;

// Creates the file's folder when missing. False (with a log line) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const Color32* pixels);
bool ReadPng(const std::string& path, int& width, int& height, std::vector<Color32>& pixels);
// A texture from a PNG file, or null (with a log line).
std::shared_ptr<Texture> LoadPngTexture(const std::string& path);

}  // namespace Platform
