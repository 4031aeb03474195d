/*
 * Takes the program cache through a round trip in memory and on disk, and shows that a wrong key
 * or a damaged file is refused. The tests share one pair of sample programs and otherwise stand
 * alone; the disk test works in a temporary folder.
 */
#include "platform/render/program_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/store_test_files.h"

using namespace Platform;

namespace {

std::vector<ProgramBinary> TwoPrograms() {
    return {ProgramBinary{0x8741, {1, 2, 3, 4, 5}}, ProgramBinary{7, std::vector<uint8_t>(3000, 0xab)}};
}

}  // namespace

TEST(ProgramCacheTest, ProgramsComeBackAsWrittenUnderTheirKey) {
    const std::string file = EncodeProgramCache("driver|1234", TwoPrograms());
    std::vector<ProgramBinary> read;
    ASSERT_TRUE(DecodeProgramCache(file, "driver|1234", read));
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].format, TwoPrograms()[i].format);
        EXPECT_EQ(read[i].bytes, TwoPrograms()[i].bytes);
    }
    // An empty list is a valid cache. The two programs still in read from above must be gone
    // afterwards.
    EXPECT_TRUE(DecodeProgramCache(EncodeProgramCache("k", {}), "k", read));
    EXPECT_TRUE(read.empty());
}

TEST(ProgramCacheTest, AnotherKeyOrAnyDamageIsAMiss) {
    const std::string good = EncodeProgramCache("driver|1234", TwoPrograms());
    struct Case {
        const char* name;
        std::string file;
        std::string key;
    };
    // The wrong key passes the checksum and fails at the key comparison. Cutting 9 bytes takes the
    // 8-byte checksum and one byte of the last program.
    std::vector<Case> cases = {
        {"another driver or other sources", good, "driver|5678"},
        {"empty", "", "driver|1234"},
        {"cut short", good.substr(0, good.size() - 9), "driver|1234"},
        {"one byte more", good + "x", "driver|1234"},
        {"not a cache", std::string(good.size(), 'x'), "driver|1234"},
    };
    // A flipped bit anywhere: the magic, the key, a size, the program bytes, the checksum.
    for (const size_t at : {size_t{0}, size_t{14}, size_t{30}, good.size() / 2, good.size() - 1}) {
        // The good file is 3056 bytes long: offset 14 falls in the key, 30 in the first program's
        // format, 1528 in the second program's bytes and 3055 in the checksum.
        std::string flipped = good;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        cases.push_back({"a flipped bit", flipped, "driver|1234"});
    }
    for (const Case& c : cases) {
        // Starts with one entry, so the emptiness check proves that a miss clears the list.
        std::vector<ProgramBinary> read{ProgramBinary{}};
        EXPECT_FALSE(DecodeProgramCache(c.file, c.key, read)) << c.name;
        EXPECT_TRUE(read.empty()) << c.name;
    }
}

TEST(ProgramCacheTest, TheKeyFollowsTheDriverAndEverySource) {
    const std::string key = ProgramCacheKey("Mesa|llvmpipe|3.2", {"void main() {}", "precision"});
    EXPECT_EQ(key, ProgramCacheKey("Mesa|llvmpipe|3.2", {"void main() {}", "precision"}));
    EXPECT_NE(key, ProgramCacheKey("Mesa|llvmpipe|3.1", {"void main() {}", "precision"}));
    EXPECT_NE(key, ProgramCacheKey("Mesa|llvmpipe|3.2", {"void main() { }", "precision"}));
    // Joined together, these sources spell the same text as the first pair; the separator hashed
    // after each one tells them apart.
    EXPECT_NE(key, ProgramCacheKey("Mesa|llvmpipe|3.2", {"void main() {}prec", "ision"}));
    EXPECT_NE(key, ProgramCacheKey("Mesa|llvmpipe|3.2", {"void main() {}"}));
}

TEST(ProgramCacheTest, TheFileIsWrittenWholeAndReadBack) {
    StoreTest::TempFolder folder;
    ASSERT_TRUE(folder.Valid());
    const std::string path = folder.File("cache/programs.bin");  // the folder is made as needed
    const std::string contents = EncodeProgramCache("k", TwoPrograms());
    ASSERT_TRUE(WriteProgramCacheFile(path, contents));
    ASSERT_TRUE(WriteProgramCacheFile(path, contents));  // over an older one
    std::string read;
    ASSERT_TRUE(ReadProgramCacheFile(path, read));
    EXPECT_EQ(read, contents);
    // The temporary file must have been renamed away, not left beside the result.
    EXPECT_FALSE(StoreTest::FileExists(path + ".new"));
    EXPECT_FALSE(ReadProgramCacheFile(folder.File("missing.bin"), read));
    ASSERT_TRUE(WriteProgramCacheFile(folder.File("plain"), contents));
    // "plain" is a regular file by now, so it cannot serve as the parent folder.
    EXPECT_FALSE(WriteProgramCacheFile(folder.File("plain/programs.bin"), contents)) << "under a file";
}
