#pragma once
// The character figures' authored looks, data/figures.json: the skin tones (light to dark), the face's
// colours, and the presets a figure can wear by index (head shapes, hats, shirts, pants, shoes), with
// each body's hairstyles in order and what it wears at first. The shapes themselves are code
// (character_figures.cpp); the file picks among them by name and colours them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace Velmora {

// The hairstyles the figure builder can make.
enum class HairstyleShape : uint8_t { Crop, Quiff, Buzz, Curly, Bald, Long, Ponytail, Bob, Bun };
enum class HatShape : uint8_t { Cap, Beanie, Bucket };
enum class SleeveLength : uint8_t { Short, Long };
enum class PantsLength : uint8_t { Long, Shorts };

struct HeadPreset {
    std::string name;
    // Scales of the skull (and everything on it) across, up and front to back.
    float width = 1.0f;
    float height = 1.0f;
    float depth = 1.0f;
};

struct HatPreset {
    std::string name;
    HatShape shape = HatShape::Cap;
    Platform::Color color;
    Platform::Color trimColor;  // the cap's brim, the beanie's fold, the bucket's band
};

struct ShirtPreset {
    std::string name;
    Platform::Color color;
    Platform::Color trimColor;  // collar and hem
    SleeveLength sleeves = SleeveLength::Short;
};

struct PantsPreset {
    std::string name;
    Platform::Color color;
    PantsLength length = PantsLength::Long;
};

struct ShoesPreset {
    std::string name;
    Platform::Color color;
    Platform::Color soleColor;
};

// What one body offers and wears when it is built.
struct BodyLook {
    std::vector<HairstyleShape> hairstyles;
    int32_t hairstyle = 0;
    int32_t head = 0;
    int32_t hat = -1;  // -1: none
    int32_t shirt = 0;
    int32_t pants = 0;
    int32_t shoes = 0;
};

struct FigureData {
    std::vector<Platform::Color> skins;
    Platform::Color defaultHairColor;
    Platform::Color eyeColor;
    Platform::Color mouthColor;
    Platform::Color cheekColor;
    std::vector<HeadPreset> heads;
    std::vector<HatPreset> hats;
    std::vector<ShirtPreset> shirts;
    std::vector<PantsPreset> pants;
    std::vector<ShoesPreset> shoes;
    BodyLook male;
    BodyLook female;
};

// The fewest the creation screen and the game's scenes rely on.
inline constexpr int MIN_SKINS = 9;
inline constexpr int MIN_HAIRSTYLES = 4;
// Where character creation starts: the skin every figure is built with.
inline constexpr int DEFAULT_SKIN_INDEX = 8;

inline constexpr std::string_view FIGURES_FILE = "data/figures.json";

// The name the file uses for a hairstyle ("Crop").
std::string_view HairstyleName(HairstyleShape shape);

// Parses and validates the text; false with a log line naming the file, the field and the reason, and
// out untouched, when anything is wrong.
bool ParseFigureData(std::string_view text, std::string_view file, FigureData& out);
// Reads the shipped file strictly and keeps it for the run (a shipped data set); true at once when
// already loaded.
bool LoadFigureData();
// The looks for this run; loads them first when nobody has (aborting on a defect).
const FigureData& FigureLooks();

}  // namespace Velmora
