#pragma once
// The creation screen's authored look: the hair colours the player cycles through, the colour the
// screen starts on, and the texts on its buttons and labels. Read once from
// data/character_creation.json, which must give every member.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace Velmora {

struct CharacterCreationTexts {
    std::string prompt;
    std::string male;
    std::string female;
    std::string confirm;
    std::string customize;
    std::string cancel;
    std::string done;
    std::string skinTone;
    std::string hairColor;
    std::string hairstyle;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("prompt", prompt);
        f("male", male);
        f("female", female);
        f("confirm", confirm);
        f("customize", customize);
        f("cancel", cancel);
        f("done", done);
        f("skinTone", skinTone);
        f("hairColor", hairColor);
        f("hairstyle", hairstyle);
    }
};

struct CharacterCreationData {
    // "#RRGGBB" each; at least one.
    std::vector<std::string> hairColors;
    // Where the screen starts (and starts again when creation is re-opened).
    int32_t hairColorIndex = 0;
    CharacterCreationTexts texts;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("hairColors", hairColors);
        f("hairColorIndex", hairColorIndex);
        f("texts", texts);
    }

    // The hair colours as colours, in list order.
    std::vector<Platform::Color> HairColorValues() const;
};

inline constexpr std::string_view CHARACTER_CREATION_FILE = "data/character_creation.json";

// "#RRGGBB" (either case) as an opaque colour; false for anything else.
bool ParseHexColor(std::string_view text, Platform::Color& out);

// Parses and validates the text; false with a log line naming the file, the field and the reason, and
// out untouched, when anything is wrong.
bool ParseCharacterCreationData(std::string_view text, std::string_view file, CharacterCreationData& out);
// Reads the shipped file strictly and keeps it for the run (a shipped data set); true at once when
// already loaded.
bool LoadCharacterCreationData();
// The data for this run; loads it first when nobody has (aborting on a defect).
const CharacterCreationData& CharacterCreationTuning();

}  // namespace Velmora
