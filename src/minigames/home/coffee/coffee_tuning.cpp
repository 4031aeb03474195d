/*
 * Turns JSON text into checked tuning values and lays them over a minigame's own defaults. The
 * text is first read into a plain record of a number and strings, then each given value is checked
 * and converted into a CoffeeTuning, where an empty optional or list means "not given". The
 * shipped tuning goes through the same parser and is kept in one function-local static, which
 * stays empty until a load has fully succeeded.
 */
#include "minigames/home/coffee/coffee_tuning.h"

#include <cmath>
#include <string>
#include <utility>

#include "minigames/home/coffee/coffee_minigame.h"
#include "data/data_file.h"
#include "data/shipped_data.h"

namespace Velmora::CoffeeMinigame {

namespace {

// A full cup should take between a few seconds and a few minutes of holding.
constexpr float MIN_POUR_RATE = 0.005f;
constexpr float MAX_POUR_RATE = 0.2f;
// Lies outside the accepted range, so it can mark a rate the file left out.
constexpr float UNSET = -1.0f;

struct CoffeeFile {
    float pourRate = UNSET;
    std::string coffeeColor;
    std::string creamerColor;
    std::vector<std::string> sweetenerColors;

    static bool OptionalMember(std::string_view) { return true; }
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("pourRate", pourRate);
        f("coffeeColor", coffeeColor);
        f("creamerColor", creamerColor);
        f("sweetenerColors", sweetenerColors);
    }
};

bool Fail(std::string_view file, const std::string& field, std::string_view reason) {
    return DataFail(file, field, reason);
}

// Built on the first call, so it does not depend on the initialisation order of statics in other
// source files.
std::optional<CoffeeTuning>& Shipped() {
    static std::optional<CoffeeTuning> tuning;
    return tuning;
}

// Empty text counts as not given: it succeeds and leaves out as it was, so the default colour
// survives.
bool ReadColor(std::string_view file, const std::string& field, const std::string& text,
               std::optional<Platform::Color>& out) {
    if (text.empty()) return true;
    out = Platform::Color::FromHex(text);
    if (!out) return Fail(file, field, "\"" + text + "\" is no #RRGGBB or #RRGGBBAA colour");
    return true;
}

}  // namespace

void CoffeeTuning::ApplyTo(CoffeeMinigame& minigame) const {
    if (pourRate) minigame.pourRate = *pourRate;
    if (coffeeColor) minigame.coffeeColor = *coffeeColor;
    if (creamerColor) minigame.creamerColor = *creamerColor;
    // Replaces the whole list rather than merging by index: two colours in the file leave exactly
    // two in the minigame.
    if (!sweetenerColors.empty()) minigame.sweetenerColors = sweetenerColors;
}

bool ParseCoffeeTuning(std::string_view text, std::string_view file, CoffeeTuning& out) {
    CoffeeFile parsed;
    if (!ReadDataRecord(text, file, parsed)) return false;
    CoffeeTuning result;
    if (parsed.pourRate != UNSET) {
        // NaN compares false against both bounds, so only the isfinite test stops it.
        if (!std::isfinite(parsed.pourRate) || parsed.pourRate < MIN_POUR_RATE ||
            parsed.pourRate > MAX_POUR_RATE) {
            return Fail(file, "pourRate", "must lie between 0.005 and 0.2 (a full cup in 5 to 200 seconds)");
        }
        result.pourRate = parsed.pourRate;
    }
    if (!ReadColor(file, "coffeeColor", parsed.coffeeColor, result.coffeeColor) ||
        !ReadColor(file, "creamerColor", parsed.creamerColor, result.creamerColor)) {
        return false;
    }
    for (size_t i = 0; i < parsed.sweetenerColors.size(); ++i) {
        std::optional<Platform::Color> color;
        const std::string field = "sweetenerColors[" + std::to_string(i) + "]";
        // ReadColor would accept an empty string without setting color, and the dereference below
        // needs a value.
        if (parsed.sweetenerColors[i].empty()) return Fail(file, field, "empty");
        if (!ReadColor(file, field, parsed.sweetenerColors[i], color)) return false;
        result.sweetenerColors.push_back(*color);
    }
    // Reached only after every check has passed; building in a local is what keeps out unchanged
    // on failure.
    out = std::move(result);
    return true;
}

bool LoadShippedCoffeeTuning() {
    if (Shipped()) return true;
    std::string text;
    CoffeeTuning tuning;
    if (!ReadShippedFile(COFFEE_FILE, text) || !ParseCoffeeTuning(text, COFFEE_FILE, tuning)) return false;
    Shipped() = std::move(tuning);
    return true;
}

const CoffeeTuning& ShippedCoffeeTuning() {
    if (!Shipped()) RequireShippedData(LoadShippedCoffeeTuning, "coffee tuning");
    return *Shipped();
}

}  // namespace Velmora::CoffeeMinigame
