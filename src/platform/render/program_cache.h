#pragma once
// Linked shader programs kept between runs. Compiling the device's programs from source is the
// slowest step between having a context and drawing the first frame (the driver's compiler starts up
// on the first shader); a program handed back as the driver's own binary links in a fraction of
// that. The file is a cache: it is keyed by the driver and the shader sources, checksummed, and
// anything that does not match or does not load is compiled from source again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct ProgramBinary {
    uint32_t format = 0;  // the driver's binary format enum
    std::vector<uint8_t> bytes;
};

// The file's contents for these programs under this key.
std::string EncodeProgramCache(std::string_view key, const std::vector<ProgramBinary>& programs);
// The programs in a file, or false when it was written under another key, is damaged or is no
// program cache at all.
bool DecodeProgramCache(std::string_view file, std::string_view key, std::vector<ProgramBinary>& programs);

// A key for the cache: the driver's identity and the sources of every program, so an update to
// either makes the old file a miss.
std::string ProgramCacheKey(std::string_view driver, const std::vector<std::string_view>& sources);

// Whole-file helpers: the write goes through a temporary file and a rename, so a reader never sees
// half a file. False when the file cannot be read or written.
bool ReadProgramCacheFile(const std::string& path, std::string& contents);
bool WriteProgramCacheFile(const std::string& path, std::string_view contents);

}  // namespace Platform
