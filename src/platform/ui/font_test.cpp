/*
 * Runs the font class against the game's own fonts and against copies of one damaged in memory.
 * The loading tests check that faces are shared and that unusable input gives null with a reason
 * in the log; the rest cover metrics, fallback to the icon font and rasterizing. The byte helpers
 * find and patch big-endian fields in a font's table directory, so each damaged copy differs from
 * the real file in a chosen place. Log checks depend on the log being emptied first.
 */
#include "platform/ui/font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/assets.h"
#include "platform/log/log.h"

using namespace Platform;

namespace {
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Lines left by an earlier test could satisfy a Contains check or upset the exact warning
        // count further down.
        Log::Clear();
    }
};

// Reads a file by absolute path and hands the bytes to the loader, as a font from outside the
// assets would come in.
std::shared_ptr<Font> LoadFontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The path is passed as the font's name too, which lets a test look for it in the log.
    return Font::FromMemory(bytes.str(), path);
}

std::string RealFontBytes() {
    std::string bytes;
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns a string. The caller checks the size before patching.
    EXPECT_TRUE(ReadAsset("fonts/DejaVuSans.ttf", bytes));
    return bytes;
}

uint32_t GetU32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    // Each byte goes through uint8_t, or one of 0x80 and above could widen with its sign and
    // overwrite the higher bytes.
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

void PutU32(std::string& bytes, size_t at, uint32_t value) {
    // The inverse of GetU32: the shifts are 24, 16, 8 and 0, so 0x01020304 is written as 01 02 03
    // 04.
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

// The byte offset of a table's directory entry.
size_t DirectoryEntry(const std::string& bytes, const char* tag) {
    const size_t tables = static_cast<uint8_t>(bytes[4]) << 8 | static_cast<uint8_t>(bytes[5]);
    for (size_t i = 0; i < tables; ++i) {
        // Compares four bytes in place at the start of each 16-byte entry, after the 12-byte
        // header.
        if (bytes.compare(12 + i * 16, 4, tag) == 0) return 12 + i * 16;
    }
    // A helper that returns a value can only record the failure; it then returns 0, which is no
    // real entry.
    ADD_FAILURE() << "no table " << tag;
    return 0;
}
}  // namespace

TEST_F(FontTest, TheGamesFontsLoadAndShareOneFacePerPath) {
    ASSERT_NE(Font::Default(), nullptr);
    ASSERT_NE(Font::DefaultBold(), nullptr);
    ASSERT_NE(Font::Icons(), nullptr);
    // This compares pointers, so it passes only if both calls give the same object.
    EXPECT_EQ(Font::Load("fonts/DejaVuSans.ttf"), Font::Default());
    EXPECT_EQ(&Font::Default()->Bold(), Font::DefaultBold().get());
    EXPECT_EQ(&Font::DefaultBold()->Bold(), Font::DefaultBold().get()) << "no bolder cut: stays itself";
    EXPECT_NE(Font::Default()->Id(), Font::DefaultBold()->Id());
    EXPECT_EQ(Font::Icons()->Name(), "fonts/fontawesome-webfont.ttf");
}

TEST_F(FontTest, AMissingFileGivesNullAndALogLine) {
    EXPECT_EQ(Font::Load("fonts/NoSuchFont.ttf"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "fonts/NoSuchFont.ttf"));
}

TEST_F(FontTest, AGarbageFileGivesNullAndALogLine) {
    // A fixed seed produces the same garbage on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string garbage(4096, '\0');
    for (char& c : garbage) c = static_cast<char>(random() & 0xFF);
    const std::string path = ::testing::TempDir() + "velmora_garbage_font.ttf";
    {
        // The inner scope closes the stream, which flushes the bytes to disk before the file is
        // read back.
        std::ofstream out(path, std::ios::binary);
        out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    EXPECT_EQ(LoadFontFile(path), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, path + "' is not usable"));
}

TEST_F(FontTest, DamagedFontsAreRefusedWithTheirReason) {
    const std::string real = RealFontBytes();
    ASSERT_GT(real.size(), 100000u);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string tableOutside = real;
    // Byte 12 of an entry is the table's length. Set to the size of the whole file, it must run
    // past the end, because the table does not start at byte 0.
    PutU32(tableOutside, DirectoryEntry(real, "glyf") + 12, static_cast<uint32_t>(real.size()));
    std::string badLocations = real;
    // The second glyph location points far past the outlines.
    const size_t loca = GetU32(real, DirectoryEntry(real, "loca") + 8);
    badLocations[loca + 2] = static_cast<char>(0xFF);
    badLocations[loca + 3] = static_cast<char>(0xFF);
    std::string noCharacterMap = real;
    // Only the tag changes; the entry's offset and length stay valid, so the file gets through the
    // directory checks and fails on the missing table.
    noCharacterMap.replace(DirectoryEntry(real, "cmap"), 4, "xxxx");
    // Each input gets through the checks that come before the one it is meant for. Twelve bytes
    // are enough for the header but leave no room for the directory, and half a file keeps its
    // directory while some tables now lie past the end. The last case swaps the first six bytes
    // and keeps the size.
    const std::vector<Case> cases = {
        {"empty", "", "too short"},
        {"header only", real.substr(0, 12), "directory runs past the end"},
        {"cut in half", real.substr(0, real.size() / 2), "outside the file"},
        {"outlines claimed past the end", tableOutside, "outside the file"},
        {"glyph locations past the outlines", badLocations, "glyph locations"},
        {"no character map", noCharacterMap, "required table is missing"},
        {"another kind of file", "GIF89a" + real.substr(6), "not a TrueType font"},
    };
    for (const Case& c : cases) {
        // Two cases expect the same reason, so without this the second could pass on the first
        // one's message.
        Log::Clear();
        EXPECT_EQ(Font::FromMemory(c.bytes, c.name), nullptr) << c.name;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.reason)) << c.name;
    }
    // The control: refusing everything would satisfy the loop above.
    EXPECT_NE(Font::FromMemory(real, "intact copy"), nullptr) << "the checks pass the real file";
}

TEST_F(FontTest, MetricsAdvancesAndKerningScaleWithSize) {
    const Font& font = *Font::Default();
    const FontMetrics m40 = font.Metrics(40), m80 = font.Metrics(80);
    EXPECT_GT(m40.ascent, 30.0f);
    // Descent is negative because it is measured upward from the baseline.
    EXPECT_LT(m40.descent, -5.0f);
    EXPECT_NEAR(m80.ascent, 2 * m40.ascent, 1e-3f);
    EXPECT_NEAR(m80.LineHeight(), 2 * m40.LineHeight(), 1e-3f);

    const int w = font.GlyphIndex('W'), i = font.GlyphIndex('i');
    // Index 0 stands for a missing glyph; two missing letters would be compared as the same glyph.
    ASSERT_NE(w, 0);
    ASSERT_NE(i, 0);
    EXPECT_GT(font.Advance(w, 40), 2 * font.Advance(i, 40));
    EXPECT_NEAR(font.Advance(w, 80), 2 * font.Advance(w, 40), 1e-3f);

    const float av = font.Kerning(font.GlyphIndex('A'), font.GlyphIndex('V'), 40);
    EXPECT_LT(av, 0.0f) << "A and V tuck into each other";
    EXPECT_NEAR(font.Kerning(font.GlyphIndex('A'), font.GlyphIndex('V'), 80), 2 * av, 1e-3f);
}

TEST_F(FontTest, IconCodepointsFallBackToTheIconFont) {
    const Font& text = *Font::Default();
    // Starts at a value that is no glyph index, so the check after Resolve shows that it was
    // written.
    int glyph = -1;
    EXPECT_EQ(text.Resolve('A', glyph), &text);
    EXPECT_EQ(glyph, text.GlyphIndex('A'));
    for (const char32_t icon : {char32_t{0xF0D6}, char32_t{0xF005}}) {
        EXPECT_EQ(text.GlyphIndex(icon), 0) << "the text font has no icons";
        // Resolve returns the font that has the glyph, and the index belongs to that font, not to
        // the one asked.
        EXPECT_EQ(text.Resolve(icon, glyph), Font::Icons().get());
        EXPECT_NE(glyph, 0);
        EXPECT_EQ(Font::DefaultBold()->Resolve(icon, glyph), Font::Icons().get())
            << "the bold cut falls back too";
    }
}

TEST_F(FontTest, ACodepointNoFontHasDrawsNothingAndIsReportedOnce) {
    constexpr char32_t NOWHERE = 0x10FFFD;  // private use, in neither font
    int glyph = -1;
    EXPECT_EQ(Font::Default()->Resolve(NOWHERE, glyph), nullptr);
    EXPECT_EQ(Font::DefaultBold()->Resolve(NOWHERE, glyph), nullptr);
    EXPECT_EQ(Font::Icons()->Resolve(NOWHERE, glyph), nullptr);
    // Three fonts were asked and one warning is expected, so the report is made per codepoint and
    // not per font.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "U+10FFFD"));
}

TEST_F(FontTest, RasterizesCoverageInsideTheGlyphsBox) {
    const Font& font = *Font::Default();
    const int h = font.GlyphIndex('H');
    const GlyphBox box = font.RasterBox(h, 64);
    ASSERT_FALSE(box.Empty());
    EXPECT_GE(box.left, 0);
    EXPECT_EQ(box.bottom, 0) << "H sits on the baseline";
    // 0.73 * 64 is 46.72, and 2 pixels either way allow for rounding the box outward.
    EXPECT_NEAR(box.Height(), 0.73 * 64, 2.0) << "cap height of the face";
    // The buffer is exactly the size of the box and starts at zero, so pixels left unwritten count
    // as empty.
    std::vector<uint8_t> pixels(static_cast<size_t>(box.Width() * box.Height()), 0);
    font.Rasterize(h, 64, pixels.data(), box.Width(), box.Height(), box.Width());
    int solid = 0;
    // The comparison adds 1 for each fully covered pixel.
    for (const uint8_t p : pixels) solid += p == 255;
    EXPECT_GT(solid, box.Width() * box.Height() / 5) << "two stems and a bar of full coverage";
    // The bar runs across the middle row; the space between the stems above it is empty.
    const int middle = box.Height() / 2, gap = box.Height() / 5;
    EXPECT_EQ(pixels[static_cast<size_t>(middle * box.Width() + box.Width() / 2)], 255);
    EXPECT_EQ(pixels[static_cast<size_t>(gap * box.Width() + box.Width() / 2)], 0);

    EXPECT_TRUE(font.RasterBox(font.GlyphIndex(' '), 64).Empty());
}
