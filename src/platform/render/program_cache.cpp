/*
 * Packs linked program binaries into one string of bytes, unpacks them again and moves such
 * strings to and from disk. The layout is magic, version, key length, key, program count, then
 * format, size and bytes for each program, and last a 64-bit hash of all that comes before it.
 * Decoding checks the hash first and then reads the fields in the order they were written, so the
 * two functions must change together. Numbers are stored in the machine's own byte order.
 */
#include "platform/render/program_cache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Platform {
namespace {

constexpr char MAGIC[4] = {'V', 'L', 'P', 'C'};
// Raise this when the layout changes, so that files in the old layout are refused instead of
// misread.
constexpr uint32_t FORMAT_VERSION = 1;
// Far above any real program; a count or size past these is damage, not data.
constexpr uint32_t MAX_PROGRAMS = 64;
constexpr uint32_t MAX_PROGRAM_BYTES = 16u << 20;
constexpr uint32_t MAX_KEY_BYTES = 4096;

// Passing an earlier result as the hash carries on from it: hashing "a" and then "b" gives the
// same value as hashing "ab". The cast to uint8_t keeps bytes above 127 from being sign-extended
// into the upper bits.
uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325ull) {
    for (const char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

template <class T>
void Put(std::string& out, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.append(raw, sizeof(T));
}

// Reads forward through the file; every read is bounds-checked and a short read fails for good.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& value) {
        // Comparing with what is left, not adding to at_, cannot overflow; at_ never passes the
        // end, so the subtraction cannot wrap either.
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    // The result points into the reader's input and copies nothing, so it lasts only as long as
    // those bytes do.
    bool Take(size_t count, std::string_view& out) {
        if (bytes_.size() - at_ < count) return false;
        out = bytes_.substr(at_, count);
        at_ += count;
        return true;
    }
    size_t Position() const { return at_; }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

// With the key "k" and no programs the result is 4 + 4 + 4 + 1 + 4 + 8 = 25 bytes.
std::string EncodeProgramCache(std::string_view key, const std::vector<ProgramBinary>& programs) {
    std::string out(MAGIC, sizeof MAGIC);
    Put(out, FORMAT_VERSION);
    Put(out, static_cast<uint32_t>(key.size()));
    out.append(key);
    Put(out, static_cast<uint32_t>(programs.size()));
    for (const ProgramBinary& program : programs) {
        Put(out, program.format);
        Put(out, static_cast<uint32_t>(program.bytes.size()));
        out.append(reinterpret_cast<const char*>(program.bytes.data()), program.bytes.size());
    }
    // The hash is computed before Put appends it, so it covers everything but itself.
    Put(out, Fnv1a(out));
    return out;
}

bool DecodeProgramCache(std::string_view file, std::string_view key, std::vector<ProgramBinary>& programs) {
    programs.clear();
    // Without this the subtraction below would wrap for a file shorter than the checksum.
    if (file.size() < sizeof MAGIC + sizeof(uint64_t)) return false;
    const std::string_view body = file.substr(0, file.size() - sizeof(uint64_t));
    uint64_t checksum = 0;
    // Copied out because the checksum may start at an unaligned address.
    std::memcpy(&checksum, file.data() + body.size(), sizeof checksum);
    if (checksum != Fnv1a(body)) return false;

    Reader in(body);
    std::string_view magic, storedKey;
    uint32_t version = 0, keySize = 0, count = 0;
    if (!in.Take(sizeof MAGIC, magic) || magic != std::string_view(MAGIC, sizeof MAGIC)) return false;
    if (!in.Get(version) || version != FORMAT_VERSION) return false;
    if (!in.Get(keySize) || keySize > MAX_KEY_BYTES || !in.Take(keySize, storedKey) || storedKey != key)
        return false;
    if (!in.Get(count) || count > MAX_PROGRAMS) return false;
    // Filled on the side, so a failure halfway leaves the caller's list empty and not half full.
    // The limit on count bounds this allocation.
    std::vector<ProgramBinary> read(count);
    for (ProgramBinary& program : read) {
        uint32_t size = 0;
        std::string_view bytes;
        if (!in.Get(program.format) || !in.Get(size) || size > MAX_PROGRAM_BYTES || !in.Take(size, bytes)) {
            return false;
        }
        program.bytes.assign(bytes.begin(), bytes.end());
    }
    if (in.Position() != body.size()) return false;  // trailing bytes: not what was written
    programs = std::move(read);
    return true;
}

std::string ProgramCacheKey(std::string_view driver, const std::vector<std::string_view>& sources) {
    uint64_t hash = Fnv1a(driver);
    for (const std::string_view source : sources) {
        hash = Fnv1a(source, hash);
        // The explicit length matters: built from the literal alone, the view would end at the
        // zero byte and add nothing.
        hash = Fnv1a(std::string_view("\0", 1), hash);  // "ab"+"c" and "a"+"bc" differ
    }
    // Sixteen hex digits and the terminating zero.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(driver) + "|" + digest;
}

bool ReadProgramCacheFile(const std::string& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteProgramCacheFile(const std::string& path, std::string_view contents) {
    std::error_code error;
    const std::filesystem::path target(path);
    // A failure here is not checked, because opening the temporary file then fails and reports it.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    const std::string temporary = path + ".new";
    {
        // The inner scope closes the stream before the rename. The temporary file lies beside the
        // target, so the rename stays within one folder.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // Writes are buffered, so a full disk may show up only at the flush.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace Platform
