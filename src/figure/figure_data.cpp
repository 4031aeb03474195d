/*
 * Reads the figures' looks from text into FigureData: skin tones, shared colours, preset lists of
 * heads and clothes, and one look for each body. ReadDataRecord first fills plain records through
 * their DescribeFields, then ParseFigureData turns the colour and choice strings into values and
 * checks sizes and indices. Presets must be read before the bodies, whose indices are checked
 * against them. The first fault ends the reading and is logged with its field. LoadFigureData
 * keeps the result in a single static, which FigureLooks hands out.
 */
#include "figure/figure_data.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "data/data_file.h"
#include "data/shipped_data.h"

namespace Velmora {

namespace {

// The file's own shape: colours and choices as text, checked and turned into FigureData.
struct HeadRecord {
    std::string name;
    // Scale factors for the skull. The zero defaults lie outside the accepted range, so a size
    // that was never filled in would be refused and not used.
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
    template <class Fields>
    void DescribeFields(Fields& f) {
        // Each call pairs a field's name in the file with the member that holds it. Renaming a
        // string here changes the file format; renaming a member does not.
        f("name", name);
        f("width", width);
        f("height", height);
        f("depth", depth);
    }
};

struct HatRecord {
    std::string name;
    // One of "cap", "beanie" or "bucket". ReadChoice compares the text exactly, so "Cap" is
    // refused.
    std::string shape;
    std::string color;
    std::string trimColor;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("name", name);
        f("shape", shape);
        f("color", color);
        f("trimColor", trimColor);
    }
};

struct ShirtRecord {
    std::string name;
    std::string color;
    std::string trimColor;
    // Either "short" or "long".
    std::string sleeves;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("name", name);
        f("color", color);
        f("trimColor", trimColor);
        f("sleeves", sleeves);
    }
};

struct PantsRecord {
    std::string name;
    std::string color;
    // Either "long" or "shorts"; the second word differs from the "short" that sleeves take.
    std::string length;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("name", name);
        f("color", color);
        f("length", length);
    }
};

struct ShoesRecord {
    std::string name;
    std::string color;
    std::string soleColor;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("name", name);
        f("color", color);
        f("soleColor", soleColor);
    }
};

struct BodyRecord {
    // Names from the HAIRSTYLES table. Their order matters, because hairstyle below is an index
    // into this list and not into the table.
    std::vector<std::string> hairstyles;
    int32_t hairstyle = 0;
    int32_t head = 0;
    // -1 stands for no hat. The other indices of a body must point at an entry.
    int32_t hat = 0;
    int32_t shirt = 0;
    int32_t pants = 0;
    int32_t shoes = 0;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("hairstyles", hairstyles);
        f("hairstyle", hairstyle);
        f("head", head);
        f("hat", hat);
        f("shirt", shirt);
        f("pants", pants);
        f("shoes", shoes);
    }
};

struct FiguresFile {
    std::vector<std::string> skins;
    std::string defaultHairColor;
    std::string eyeColor;
    std::string mouthColor;
    std::string cheekColor;
    std::vector<HeadRecord> heads;
    std::vector<HatRecord> hats;
    std::vector<ShirtRecord> shirts;
    std::vector<PantsRecord> pants;
    std::vector<ShoesRecord> shoes;
    BodyRecord male;
    BodyRecord female;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("skins", skins);
        f("defaultHairColor", defaultHairColor);
        f("eyeColor", eyeColor);
        f("mouthColor", mouthColor);
        f("cheekColor", cheekColor);
        f("heads", heads);
        f("hats", hats);
        f("shirts", shirts);
        f("pants", pants);
        f("shoes", shoes);
        f("male", male);
        f("female", female);
    }
};

// Serves both directions: ReadBody turns names into shapes and HairstyleName turns shapes into
// names. The array size must equal the number of entries, since a larger one would add blank pairs
// and an empty string would then pass as a hairstyle.
constexpr std::array<std::pair<std::string_view, HairstyleShape>, 9> HAIRSTYLES{{
    {"Crop", HairstyleShape::Crop},
    {"Quiff", HairstyleShape::Quiff},
    {"Buzz", HairstyleShape::Buzz},
    {"Curly", HairstyleShape::Curly},
    {"Bald", HairstyleShape::Bald},
    {"Long", HairstyleShape::Long},
    {"Ponytail", HairstyleShape::Ponytail},
    {"Bob", HairstyleShape::Bob},
    {"Bun", HairstyleShape::Bun},
}};

// A skull scaled further than this no longer fits the face, hair and hats built for it.
constexpr float MIN_HEAD_SCALE = 0.85f;
// The fault message in ParseFigureData spells both limits out as text, so it has to change
// together with these constants.
constexpr float MAX_HEAD_SCALE = 1.15f;

// Empty until LoadFigureData succeeds and not assigned again after that, so a reference from
// FigureLooks stays good for the rest of the run.
std::optional<FigureData>& LoadedFigures() {
    static std::optional<FigureData> data;
    return data;
}

// Reads one "#RRGGBB" colour; false after a DataFail.
bool ReadColor(std::string_view file, const std::string& field, const std::string& text, Platform::Color& out) {
    // FromHex gives an empty optional for text it cannot read, and out is then left as it was.
    const std::optional<Platform::Color> color = Platform::Color::FromHex(text);
    if (!color) return DataFail(file, field, "\"" + text + "\" is no #RRGGBB or #RRGGBBAA colour");
    out = *color;
    return true;
}

// DataFail returns false, which is why a check can be written as "condition or DataFail" and
// returned directly.
bool ReadName(std::string_view file, const std::string& field, const std::string& name) {
    return !name.empty() || DataFail(file, field, "empty");
}

// Tries the choices in order and collects the names it passes, so that a failure can list them
// all: "cape" as a hat shape is reported as none of cap, beanie, bucket. On failure out keeps its
// old value.
template <class T>
bool ReadChoice(std::string_view file, const std::string& field, const std::string& text,
                std::initializer_list<std::pair<std::string_view, T>> choices, T& out) {
    std::string known;
    for (const auto& [name, value] : choices) {
        if (text == name) {
            out = value;
            return true;
        }
        known += known.empty() ? "" : ", ";
        known += name;
    }
    return DataFail(file, field, "\"" + text + "\" is none of " + known);
}

// With a count of 3, the indices 0 to 2 pass and 3 fails. -1 passes only with allowNone, and lower
// numbers are refused either way.
bool IndexIn(std::string_view file, const std::string& field, int32_t index, size_t count, bool allowNone) {
    if (allowNone && index == -1) return true;
    if (index >= 0 && static_cast<size_t>(index) < count) return true;
    return DataFail(file, field,
                    "must be " + std::string(allowNone ? "-1 (none) or " : "") + "an index below " +
                        std::to_string(count));
}

// Reads a preset list record by record: the name here, the rest by `readRest(record, field, preset)`;
// false at the first fault, which names the record.
template <class Record, class Preset, class ReadRest>
bool ReadPresets(std::string_view file, const char* list, const std::vector<Record>& records,
                 std::vector<Preset>& out, ReadRest&& readRest) {
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& record = records[i];
        // The second shirt becomes "shirts[1]", and readRest appends its own part, such as
        // ".color", to name the exact place of a fault.
        const std::string field = std::string(list) + "[" + std::to_string(i) + "]";
        Preset preset;
        preset.name = record.name;
        // The name is checked first, so readRest runs only for a record that has one. A failure
        // leaves the earlier presets in out, which does no harm because ParseFigureData passes its
        // local data and drops it.
        if (!ReadName(file, field + ".name", record.name) || !readRest(record, field, preset)) return false;
        out.push_back(std::move(preset));
    }
    return true;
}

template <class T>
bool NotEmpty(std::string_view file, const char* field, const std::vector<T>& list) {
    return !list.empty() || DataFail(file, field, "needs at least one entry");
}

// Translates one body's hairstyles and checks its indices against the lists already in data. The
// look is built locally and moved to out at the end, so a fault leaves out unchanged.
bool ReadBody(std::string_view file, const std::string& field, const BodyRecord& record, const FigureData& data,
              BodyLook& out) {
    if (record.hairstyles.size() < static_cast<size_t>(MIN_HAIRSTYLES)) {
        return DataFail(file, field + ".hairstyles", "needs at least " + std::to_string(MIN_HAIRSTYLES) + " entries");
    }
    BodyLook look;
    for (size_t i = 0; i < record.hairstyles.size(); ++i) {
        HairstyleShape shape{};
        bool known = false;
        // The search runs on after a match, which changes nothing while the names in the table
        // differ from one another.
        for (const auto& [name, value] : HAIRSTYLES) {
            if (record.hairstyles[i] == name) {
                shape = value;
                known = true;
            }
        }
        if (!known) {
            return DataFail(file, field + ".hairstyles[" + std::to_string(i) + "]",
                            "\"" + record.hairstyles[i] + "\" is no hairstyle the figures know");
        }
        look.hairstyles.push_back(shape);
    }
    // The hairstyle is measured against the list just built for this body, the rest against the
    // presets both bodies share. Only the hat may be -1.
    if (!IndexIn(file, field + ".hairstyle", record.hairstyle, look.hairstyles.size(), false) ||
        !IndexIn(file, field + ".head", record.head, data.heads.size(), false) ||
        !IndexIn(file, field + ".hat", record.hat, data.hats.size(), true) ||
        !IndexIn(file, field + ".shirt", record.shirt, data.shirts.size(), false) ||
        !IndexIn(file, field + ".pants", record.pants, data.pants.size(), false) ||
        !IndexIn(file, field + ".shoes", record.shoes, data.shoes.size(), false)) {
        return false;
    }
    look.hairstyle = record.hairstyle;
    look.head = record.head;
    look.hat = record.hat;
    look.shirt = record.shirt;
    look.pants = record.pants;
    look.shoes = record.shoes;
    out = std::move(look);
    return true;
}

}  // namespace

std::string_view HairstyleName(HairstyleShape shape) {
    for (const auto& [name, value] : HAIRSTYLES) {
        if (value == shape) return name;
    }
    // Reached for a shape without a table entry. The other results point at string literals, so
    // callers may keep the view.
    return "";
}

// Everything is gathered in a local FigureData and moved to out only after the last check, so a
// refused file changes nothing for the caller. The checks run in a fixed order, and a file with
// several faults reports just the first.
bool ParseFigureData(std::string_view text, std::string_view file, FigureData& out) {
    FiguresFile parsed;
    if (!ReadDataRecord(text, file, parsed)) return false;
    FigureData data;
    if (parsed.skins.size() < static_cast<size_t>(MIN_SKINS)) {
        return DataFail(file, "skins", "needs at least " + std::to_string(MIN_SKINS) + " tones");
    }
    // Sized up front so that ReadColor can write each tone straight into its slot, which keeps the
    // file's order and so its indices.
    data.skins.resize(parsed.skins.size());
    for (size_t i = 0; i < parsed.skins.size(); ++i) {
        if (!ReadColor(file, "skins[" + std::to_string(i) + "]", parsed.skins[i], data.skins[i])) return false;
    }
    if (!ReadColor(file, "defaultHairColor", parsed.defaultHairColor, data.defaultHairColor) ||
        !ReadColor(file, "eyeColor", parsed.eyeColor, data.eyeColor) ||
        !ReadColor(file, "mouthColor", parsed.mouthColor, data.mouthColor) ||
        !ReadColor(file, "cheekColor", parsed.cheekColor, data.cheekColor)) {
        return false;
    }
    // Refusing an empty list here names the list itself; left to ReadBody, the fault would be
    // blamed on a body's index. Hats need an entry too, although a body may go without one.
    if (!NotEmpty(file, "heads", parsed.heads) || !NotEmpty(file, "hats", parsed.hats) ||
        !NotEmpty(file, "shirts", parsed.shirts) || !NotEmpty(file, "pants", parsed.pants) ||
        !NotEmpty(file, "shoes", parsed.shoes)) {
        return false;
    }
    // The && chain stops at the first list with a fault, so later lists are not read. The lambdas
    // are used only during their ReadPresets call, so they can capture locals by reference.
    const bool presetsRead =
        ReadPresets(file, "heads", parsed.heads, data.heads,
                    [&](const HeadRecord& r, const std::string& field, HeadPreset& head) {
                        // Pairing each size with its name lets the message point at the right one:
                        // a height of 1.2 in the second head is reported at "heads[1].height".
                        // Only the first pair is spelled out, because the list's element type is
                        // deduced from it.
                        for (const auto& [member, value] :
                             {std::pair{"width", r.width}, {"height", r.height}, {"depth", r.depth}}) {
                            if (!DataInRange(value, MIN_HEAD_SCALE, MAX_HEAD_SCALE)) {
                                return DataFail(file, field + "." + member, "must lie between 0.85 and 1.15");
                            }
                        }
                        head.width = r.width;
                        head.height = r.height;
                        head.depth = r.depth;
                        return true;
                    }) &&
        ReadPresets(file, "hats", parsed.hats, data.hats,
                    [&](const HatRecord& r, const std::string& field, HatPreset& hat) {
                        // ReadChoice is given the enum type explicitly, and the && chain leaves
                        // the colours unread when the shape is unknown.
                        return ReadChoice<HatShape>(
                                   file, field + ".shape", r.shape,
                                   {{"cap", HatShape::Cap}, {"beanie", HatShape::Beanie}, {"bucket", HatShape::Bucket}},
                                   hat.shape) &&
                               ReadColor(file, field + ".color", r.color, hat.color) &&
                               ReadColor(file, field + ".trimColor", r.trimColor, hat.trimColor);
                    }) &&
        ReadPresets(file, "shirts", parsed.shirts, data.shirts,
                    [&](const ShirtRecord& r, const std::string& field, ShirtPreset& shirt) {
                        return ReadColor(file, field + ".color", r.color, shirt.color) &&
                               ReadColor(file, field + ".trimColor", r.trimColor, shirt.trimColor) &&
                               ReadChoice<SleeveLength>(file, field + ".sleeves", r.sleeves,
                                                        {{"short", SleeveLength::Short}, {"long", SleeveLength::Long}},
                                                        shirt.sleeves);
                    }) &&
        ReadPresets(file, "pants", parsed.pants, data.pants,
                    [&](const PantsRecord& r, const std::string& field, PantsPreset& pants) {
                        // The field is called "length" in the file and in the message, so a fault
                        // can be found by searching for it.
                        return ReadColor(file, field + ".color", r.color, pants.color) &&
                               ReadChoice<PantsLength>(file, field + ".length", r.length,
                                                       {{"long", PantsLength::Long}, {"shorts", PantsLength::Shorts}},
                                                       pants.length);
                    }) &&
        ReadPresets(file, "shoes", parsed.shoes, data.shoes,
                    [&](const ShoesRecord& r, const std::string& field, ShoesPreset& shoes) {
                        return ReadColor(file, field + ".color", r.color, shoes.color) &&
                               ReadColor(file, field + ".soleColor", r.soleColor, shoes.soleColor);
                    });
    if (!presetsRead) return false;
    // Must come after the preset lists: while data.heads and the others are still empty, even
    // index 0 would be refused.
    if (!ReadBody(file, "male", parsed.male, data, data.male) ||
        !ReadBody(file, "female", parsed.female, data, data.female)) {
        return false;
    }
    out = std::move(data);
    return true;
}

bool LoadFigureData() {
    // Once loaded, the file is not read again, so a change on disk shows only in the next run.
    if (LoadedFigures()) return true;
    std::string text;
    FigureData data;
    // The text is parsed only when the read succeeded, and the static is filled only when both
    // did, so a failed call can be repeated.
    if (!ReadShippedFile(FIGURES_FILE, text) || !ParseFigureData(text, FIGURES_FILE, data)) return false;
    LoadedFigures() = std::move(data);
    return true;
}

const FigureData& FigureLooks() {
    // Loads on first use, so callers need no set-up call. The dereference below relies on
    // RequireShippedData returning only when the data is there.
    if (!LoadedFigures()) RequireShippedData(LoadFigureData, "character figures");
    return *LoadedFigures();
}

}  // namespace Velmora
