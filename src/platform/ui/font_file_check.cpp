/*
 * Reads a font's bytes in a fixed order and returns the first reason to refuse them, or an empty
 * string. CheckFontFile goes from the directory to the header tables, glyph locations, metrics,
 * outlines, character map and kerning, and later stages rely on bounds proved by earlier ones, so
 * the order matters. The byte readers check no bounds; their callers must have done so. Outlines
 * carries the glyph data and a state per glyph through the recursion between simple and composite
 * glyphs, so a component shared by many glyphs is walked once.
 */
#include "platform/ui/font_file_check.h"

#include <cstdint>
#include <vector>

namespace Platform {
namespace {
// The cast matters where char is signed: without it a byte of 0xFF would widen to 0xFFFFFFFF and
// spoil the shifts built on it.
uint32_t U8(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]);
}
// Font files store the high byte first: the bytes 01 02 read as 0x0102, which is 258.
uint32_t U16(std::string_view b, size_t at) {
    return U8(b, at) << 8 | U8(b, at + 1);
}
uint32_t U32(std::string_view b, size_t at) {
    return U16(b, at) << 16 | U16(b, at + 2);
}

// found tells a missing table from one that is present with length 0.
struct Table {
    size_t offset = 0;
    size_t length = 0;
    bool found = false;
};

// The array has five elements because a four-letter literal ends in a zero byte. Tag("head") gives
// 0x68656164, the same value U32 reads from those four letters in a file.
constexpr uint32_t Tag(const char (&name)[5]) {
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 |
           uint32_t(uint8_t(name[2])) << 8 | uint32_t(uint8_t(name[3]));
}

// The first directory entry with the tag, as the rasterizer finds it.
Table FindTable(std::string_view bytes, uint32_t numTables, uint32_t tag) {
    for (uint32_t i = 0; i < numTables; ++i) {
        // Entries of 16 bytes follow a 12-byte header, so entry 2 starts at 44. The caller must
        // have checked that numTables entries fit.
        const size_t entry = 12 + size_t(i) * 16;
        if (U32(bytes, entry) == tag) return {U32(bytes, entry + 8), U32(bytes, entry + 12), true};
    }
    return {};
}

// The subtable the rasterizer will pick: the last Unicode or Microsoft Unicode encoding record.
std::string CheckCharacterMap(std::string_view bytes, const Table& cmap) {
    if (cmap.length < 4) return "character map too short";
    const std::string_view table = bytes.substr(cmap.offset, cmap.length);
    const uint32_t records = U16(table, 2);
    // Four header bytes come before the records, and each record takes eight.
    if (4 + size_t(records) * 8 > table.size()) return "character map records run past the table";
    size_t chosen = 0;
    bool found = false;
    for (uint32_t i = 0; i < records; ++i) {
        const size_t record = 4 + size_t(i) * 8;
        const uint32_t platform = U16(table, record);
        const uint32_t encoding = U16(table, record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            chosen = U32(table, record + 4);
            found = true;
        }
    }
    if (!found) return "no Unicode character map";
    // Every usable subtable is longer than this, and it covers the longest header below.
    if (chosen + 16 > table.size()) return "character map subtable outside the table";
    const std::string_view sub = table.substr(chosen);
    const uint32_t format = U16(sub, 0);
    size_t length = 0;
    size_t needed = 0;
    switch (format) {
        case 0:
            // Format 0 is six header bytes and one glyph byte for each of 256 codes.
            length = U16(sub, 2);
            needed = 262;
            break;
        case 4: {
            length = U16(sub, 2);
            const size_t segCountX2 = U16(sub, 6);
            // Four parallel arrays of segCountX2 bytes each, plus 14 header bytes and 2 of
            // padding. Two segments give segCountX2 = 4 and 16 + 4 * 4 = 32 bytes. The length is
            // tested here and not only after the switch, because the loop below already reads
            // these arrays.
            needed = 16 + segCountX2 * 4;
            if (segCountX2 == 0 || length < needed || length > sub.size())
                return "character map subtable truncated";
            // The segment search starts at rangeShift and halves searchRange: both must stay in the list.
            if (U16(sub, 8) + U16(sub, 12) > segCountX2) return "character map search fields out of range";
            const size_t segCount = segCountX2 / 2;
            for (size_t i = 0; i < segCount; ++i) {
                const size_t end = U16(sub, 14 + i * 2);
                // The start codes lie 2 bytes further on than the end codes alone would put them,
                // because of the padding between the two arrays.
                const size_t start = U16(sub, 16 + segCountX2 + i * 2);
                const size_t rangeAt = 16 + segCountX2 * 3 + i * 2;
                const size_t rangeOffset = U16(sub, rangeAt);
                // A zero offset means glyphs are computed from the code without reading the id
                // array, and a segment that ends before it starts covers no codes.
                if (rangeOffset == 0 || end < start) continue;
                // The offset counts from its own position in the table. With two segments the
                // second one's offset is at 30; an offset of 2 and codes 65 to 90 put the last id
                // at 30 + 2 + 50 = 82, so the length must be at least 84.
                if (rangeAt + rangeOffset + (end - start) * 2 + 2 > length)
                    return "character map glyph ids out of range";
            }
            break;
        }
        case 6:
            length = U16(sub, 2);
            // A plain list: ten header bytes, then two bytes for each glyph id.
            needed = 10 + size_t(U16(sub, 8)) * 2;
            break;
        case 12:
        case 13:
            // Both formats have a 32-bit length, a 16-byte header and groups of 12 bytes, so one
            // size rule serves them.
            length = U32(sub, 4);
            needed = 16 + size_t(U32(sub, 12)) * 12;
            break;
        default:
            return "unsupported character map format " + std::to_string(format);
    }
    // The declared length has to hold the contents and also fit in what remains of the table.
    if (length < needed || length > sub.size()) return "character map subtable truncated";
    return {};
}

std::string CheckKerning(std::string_view bytes, const Table& kern) {
    // Kerning is optional, so a font without the table passes.
    if (!kern.found) return {};
    const std::string_view table = bytes.substr(kern.offset, kern.length);
    if (table.size() < 4) return "kerning table too short";
    if (U16(table, 2) < 1) return {};  // no subtables: the rasterizer reads nothing more
    if (table.size() < 18) return "kerning table too short";
    if (U16(table, 8) != 1) return {};  // not horizontal pairs: ignored
    // Pairs start at byte 18 and take six bytes each: 10 pairs need 78 bytes.
    if (18 + size_t(U16(table, 10)) * 6 > table.size()) return "kerning pairs run past the table";
    return {};
}

// Composite glyphs deeper than this are taken for a loop; real fonts nest two or three levels.
constexpr int MAX_COMPONENT_DEPTH = 16;

// Both views borrow the caller's bytes, so this must not outlive them.
struct Outlines {
    std::string_view glyf;
    std::string_view loca;
    uint32_t numGlyphs = 0;
    bool longOffsets = false;
    std::vector<uint8_t> state;  // per glyph: 0 unchecked, 1 being checked, 2 sound

    size_t Location(uint32_t index) const {
        // The short form stores half the offset: a stored 50 means byte 100.
        return longOffsets ? size_t(U32(loca, index * 4)) : size_t(U16(loca, index * 2)) * 2;
    }
    // Locations are known to rise and to stay inside the outlines.
    std::string_view Glyph(uint32_t index) const {
        const size_t start = Location(index);
        // The location table has one entry more than there are glyphs, so index + 1 is valid for
        // the last glyph too. Two equal neighbours give an empty glyph.
        return glyf.substr(start, Location(index + 1) - start);
    }
};

// Walks the points the way the rasterizer reads them, so every byte it touches is inside the glyph.
bool SimpleGlyphIsSound(std::string_view glyph, uint32_t contours) {
    // The contour count and the bounding box take the first ten bytes.
    size_t at = 10;
    if (at + size_t(contours) * 2 + 2 > glyph.size()) return false;
    long previous = -1, lastStart = 0;
    for (uint32_t c = 0; c < contours; ++c) {
        const long end = static_cast<long>(U16(glyph, at + c * 2));
        // End points must rise strictly, so each contour has at least one point. Starting previous
        // at -1 lets the first contour end at point 0.
        if (end <= previous) return false;
        lastStart = previous + 1;
        previous = end;
    }
    const long points = previous + 1;
    at += size_t(contours) * 2;
    // Skips the instruction length and the instructions. This may land past the end; there is at
    // least one point, so the check at the top of the flag loop catches it.
    at += 2 + U16(glyph, at);
    size_t coordinateBytes = 0;
    uint32_t flags = 0;
    for (long i = 0; i < points;) {
        if (at >= glyph.size()) return false;
        flags = U8(glyph, at++);
        long repeat = 1;
        // The next byte says how many more points share this flag: a 3 covers four points in all.
        if (flags & 8) {
            if (at >= glyph.size()) return false;
            repeat += U8(glyph, at++);
        }
        for (; repeat > 0 && i < points; --repeat, ++i) {
            // Bit 2 means a one-byte x; without it, bit 16 means x is unchanged and takes no
            // bytes, and otherwise it takes two. Bits 4 and 32 do the same for y.
            coordinateBytes += (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
            coordinateBytes += (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
        }
    }
    // A closing contour of one point off the curve makes the rasterizer look one point past the end.
    if (lastStart == points - 1 && !(flags & 1)) return false;
    return at + coordinateBytes <= glyph.size();
}

// Declared ahead because composite glyphs and their components check each other in turn.
bool OutlineIsSound(Outlines& outlines, uint32_t index, int depth);

bool CompositeGlyphIsSound(Outlines& outlines, std::string_view glyph, int depth) {
    size_t at = 10;
    for (;;) {
        if (at + 4 > glyph.size()) return false;
        const uint32_t flags = U16(glyph, at);
        const uint32_t component = U16(glyph, at + 2);
        at += 4;
        // Bit 1 makes the two placement arguments 16 bits wide instead of 8.
        if (flags & 2) at += (flags & 1) ? 4 : 2;
        // The transform is one, two or four 16-bit numbers, or absent, and only the first matching
        // flag counts.
        if (flags & 8) {
            at += 2;
        } else if (flags & 0x40) {
            at += 4;
        } else if (flags & 0x80) {
            at += 8;
        }
        if (at > glyph.size()) return false;
        // The rasterizer reads the component as signed: the upper half would index backwards.
        if (component >= outlines.numGlyphs || component >= 0x8000) return false;
        if (!OutlineIsSound(outlines, component, depth + 1)) return false;
        // Bit 0x20 announces another component, so the loop ends at the first record without it.
        if (!(flags & 0x20)) return true;
    }
}

bool OutlineIsSound(Outlines& outlines, uint32_t index, int depth) {
    // The reference stays valid through the recursion because the vector is not resized after
    // CheckFontFile fills it.
    uint8_t& state = outlines.state[index];
    if (state == 2) return true;
    // Meeting a glyph that is still being checked means it contains itself, directly or through
    // others.
    if (state == 1 || depth > MAX_COMPONENT_DEPTH) return false;
    state = 1;
    const std::string_view glyph = outlines.Glyph(index);
    bool sound = true;
    if (!glyph.empty()) {
        if (glyph.size() < 10) return false;
        // Read as signed: a negative count marks a composite glyph, and zero leaves nothing more
        // to walk.
        const auto contours = static_cast<int16_t>(U16(glyph, 0));
        if (contours > 0) sound = SimpleGlyphIsSound(glyph, static_cast<uint32_t>(contours));
        if (contours < 0) sound = CompositeGlyphIsSound(outlines, glyph, depth);
    }
    state = sound ? 2 : 0;
    return sound;
}
}  // namespace

std::string CheckFontFile(std::string_view bytes) {
    if (bytes.size() < 12) return "too short for a font header";
    const uint32_t version = U32(bytes, 0);
    if (version == Tag("OTTO")) return "outlines in CFF form are not supported";
    if (version != 0x00010000 && version != Tag("true")) return "not a TrueType font";
    const uint32_t numTables = U16(bytes, 4);
    // Has to come before any FindTable call, which reads whole entries without checking.
    if (12 + size_t(numTables) * 16 > bytes.size()) return "table directory runs past the end";
    for (uint32_t i = 0; i < numTables; ++i) {
        const size_t entry = 12 + size_t(i) * 16;
        const size_t offset = U32(bytes, entry + 8);
        const size_t length = U32(bytes, entry + 12);
        // Subtracting instead of adding avoids a sum that could wrap, and the first test keeps the
        // subtraction from going below zero. In a file of 100 bytes, offset 90 allows length 10
        // but not 11.
        if (offset > bytes.size() || length > bytes.size() - offset) return "a table lies outside the file";
    }

    const Table head = FindTable(bytes, numTables, Tag("head"));
    const Table hhea = FindTable(bytes, numTables, Tag("hhea"));
    const Table hmtx = FindTable(bytes, numTables, Tag("hmtx"));
    const Table maxp = FindTable(bytes, numTables, Tag("maxp"));
    const Table cmap = FindTable(bytes, numTables, Tag("cmap"));
    const Table loca = FindTable(bytes, numTables, Tag("loca"));
    const Table glyf = FindTable(bytes, numTables, Tag("glyf"));
    if (!head.found || !hhea.found || !hmtx.found || !maxp.found || !cmap.found || !loca.found ||
        !glyf.found) {
        return "a required table is missing";
    }
    // These lengths cover the fixed fields read below, the furthest of them at bytes 50, 34 and 4
    // of their tables.
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6) return "a header table is too short";

    const uint32_t numGlyphs = U16(bytes, maxp.offset + 4);
    if (numGlyphs == 0) return "no glyphs";
    if (U16(bytes, head.offset + 18) == 0) return "zero units per em";
    const uint32_t locaFormat = U16(bytes, head.offset + 50);
    if (locaFormat > 1) return "unknown glyph location format";

    const size_t entrySize = locaFormat == 0 ? 2 : 4;
    // 100 glyphs need 101 locations, which is 202 bytes in the short form.
    if (loca.length < (size_t(numGlyphs) + 1) * entrySize) return "glyph locations truncated";
    size_t previous = 0;
    for (uint32_t i = 0; i <= numGlyphs; ++i) {
        const size_t at = loca.offset + i * entrySize;
        const size_t location = locaFormat == 0 ? size_t(U16(bytes, at)) * 2 : size_t(U32(bytes, at));
        // Rising order keeps the length computed in Outlines::Glyph from wrapping below zero.
        if (location < previous || location > glyf.length)
            return "glyph locations point outside the outlines";
        previous = location;
    }

    const uint32_t longMetrics = U16(bytes, hhea.offset + 34);
    if (longMetrics == 0 || longMetrics > numGlyphs) return "bad horizontal metrics count";
    // The first longMetrics glyphs take four bytes and the rest two: 100 glyphs with 60 long
    // entries need 240 + 80 = 320 bytes. The line above keeps the subtraction from wrapping.
    if (hmtx.length < size_t(longMetrics) * 4 + size_t(numGlyphs - longMetrics) * 2)
        return "horizontal metrics truncated";

    Outlines outlines;
    outlines.glyf = bytes.substr(glyf.offset, glyf.length);
    outlines.loca = bytes.substr(loca.offset, loca.length);
    outlines.numGlyphs = numGlyphs;
    outlines.longOffsets = locaFormat == 1;
    outlines.state.assign(numGlyphs, 0);
    // Each glyph starts at depth 0; those already passed as components of earlier ones return at
    // once.
    for (uint32_t i = 0; i < numGlyphs; ++i) {
        if (!OutlineIsSound(outlines, i, 0))
            return "the outline of glyph " + std::to_string(i) + " is damaged";
    }

    if (std::string reason = CheckCharacterMap(bytes, cmap); !reason.empty()) return reason;
    return CheckKerning(bytes, FindTable(bytes, numTables, Tag("kern")));
}

}  // namespace Platform
