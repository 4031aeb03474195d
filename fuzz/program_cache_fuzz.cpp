// Whatever bytes sit in the shader program cache, reading it must never crash or read outside the
// file, and anything it accepts must be exactly what writing those programs gives back.
//
// Input: byte 0 says whether the key is taken from the file's own key field (so the programs that
// follow are reached) or is a fixed one; the rest is the cache file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/program_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string key = "Mesa|llvmpipe|OpenGL ES 3.2|0123456789abcdef";
    if ((data[0] & 1) != 0 && file.size() >= 12) {
        uint32_t keySize = 0;
        std::memcpy(&keySize, file.data() + 8, sizeof keySize);
        if (keySize <= file.size() - 12) key.assign(file.substr(12, keySize));
    }
    std::vector<Platform::ProgramBinary> programs;
    if (Platform::DecodeProgramCache(file, key, programs)) {
        if (Platform::EncodeProgramCache(key, programs) != file) __builtin_trap();
    } else if (!programs.empty()) {
        __builtin_trap();
    }
    return 0;
}
