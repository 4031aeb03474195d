/*
 * Turns the creation screen's JSON settings into checked values and keeps one copy for the run.
 * Parsing fills a local record, checks the colours, the start index and the texts in that order,
 * and hands the record over only when everything passes. The accessor loads the shipped file on
 * first use, so callers need not load it beforehand.
 */
#include "character/character_creation_data.h"

#include <optional>

#include "data/data_file.h"
#include "data/shipped_data.h"

namespace Velmora {

namespace {

// Empty until a load succeeds; a failed load leaves it empty, so the next call tries again.
std::optional<CharacterCreationData>& LoadedCreationData() {
    static std::optional<CharacterCreationData> data;
    return data;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ParseHexColor(std::string_view text, Platform::Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return false;
        // Two digits give 0 to 255: "80" is 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = Platform::Color(channels[0], channels[1], channels[2], 1);
    return true;
}

std::vector<Platform::Color> CharacterCreationData::HairColorValues() const {
    std::vector<Platform::Color> colors;
    colors.reserve(hairColors.size());
    for (const std::string& text : hairColors) {
        Platform::Color color;
        // Unreadable text becomes white instead of being skipped, so an index into hairColors fits
        // this list too.
        colors.push_back(ParseHexColor(text, color) ? color : Platform::Color::White());
    }
    return colors;
}

bool ParseCharacterCreationData(std::string_view text, std::string_view file, CharacterCreationData& out) {
    CharacterCreationData parsed;
    if (!ReadDataRecord(text, file, parsed)) return false;
    if (parsed.hairColors.empty()) return DataFail(file, "hairColors", "must list at least one colour");
    for (size_t i = 0; i < parsed.hairColors.size(); ++i) {
        Platform::Color color;
        if (!ParseHexColor(parsed.hairColors[i], color)) {
            return DataFail(file, "hairColors[" + std::to_string(i) + "]", "must be a colour written #RRGGBB");
        }
    }
    if (parsed.hairColorIndex < 0 || parsed.hairColorIndex >= static_cast<int32_t>(parsed.hairColors.size())) {
        return DataFail(file, "hairColorIndex", "must be an index into hairColors");
    }
    bool blank = false;
    std::string blankField;
    // Keeps only the first blank text, since the log line names a single field.
    auto check = [&](std::string_view name, const std::string& value) {
        if (!blank && value.empty()) {
            blank = true;
            blankField = "texts." + std::string(name);
        }
    };
    parsed.texts.DescribeFields(check);
    if (blank) return DataFail(file, blankField, "must not be empty");
    // Reached only after every check, which is what leaves out untouched on failure.
    out = std::move(parsed);
    return true;
}

bool LoadCharacterCreationData() {
    if (LoadedCreationData()) return true;
    std::string text;
    CharacterCreationData data;
    if (!ReadShippedFile(CHARACTER_CREATION_FILE, text) ||
        !ParseCharacterCreationData(text, CHARACTER_CREATION_FILE, data)) {
        return false;
    }
    LoadedCreationData() = std::move(data);
    return true;
}

const CharacterCreationData& CharacterCreationTuning() {
    if (!LoadedCreationData()) RequireShippedData(LoadCharacterCreationData, "character creation");
    return *LoadedCreationData();
}

}  // namespace Velmora
