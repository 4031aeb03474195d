#include "minigames/home/coffee/coffee_tuning.h"

#include <cmath>
#include <string>
#include <utility>

#include "minigames/home/coffee/coffee_minigame.h"
#include "platform/app/assets.h"
#include "platform/json/json_utility.h"
#include "platform/log/log.h"

namespace Velmora::CoffeeMinigame {

namespace {

constexpr const char* COFFEE_FILE = "data/minigames/coffee.json";
// A full cup should take between a few seconds and a few minutes of holding.
constexpr float MIN_POUR_RATE = 0.005f;
constexpr float MAX_POUR_RATE = 0.2f;
constexpr float UNSET = -1.0f;

struct CoffeeFile {
    float pourRate = UNSET;
    std::string coffeeColor;
    std::string creamerColor;
    std::vector<std::string> sweetenerColors;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("pourRate", pourRate);
        f("coffeeColor", coffeeColor);
        f("creamerColor", creamerColor);
        f("sweetenerColors", sweetenerColors);
    }
};

bool Fail(std::string_view file, const std::string& field, std::string_view reason) {
    Platform::Log::Error(std::string(file) + ": " + field + ": " + std::string(reason));
    return false;
}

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
    if (!sweetenerColors.empty()) minigame.sweetenerColors = sweetenerColors;
}

bool ParseCoffeeTuning(std::string_view text, std::string_view file, CoffeeTuning& out) {
    CoffeeFile parsed;
    // A member of the wrong type only warns and keeps the default; authored data must not load half-read.
    const size_t warningsBefore = Platform::Log::Count(Platform::LogLevel::Warning);
    if (!Platform::JsonUtility::FromJsonOverwrite(text, parsed))
        return Fail(file, "(root)", "not a JSON object");
    if (Platform::Log::Count(Platform::LogLevel::Warning) != warningsBefore) {
        return Fail(file, "(members)", "a member has the wrong type (see the warning above)");
    }
    CoffeeTuning result;
    if (parsed.pourRate != UNSET) {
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
        if (parsed.sweetenerColors[i].empty()) return Fail(file, field, "empty");
        if (!ReadColor(file, field, parsed.sweetenerColors[i], color)) return false;
        result.sweetenerColors.push_back(*color);
    }
    out = std::move(result);
    return true;
}

CoffeeTuning LoadCoffeeTuning() {
    std::string text;
    CoffeeTuning tuning;
    if (Platform::ReadAsset(COFFEE_FILE, text) && ParseCoffeeTuning(text, COFFEE_FILE, tuning)) return tuning;
    Platform::Log::Error(std::string(COFFEE_FILE) + ": using the built-in coffee tuning");
    return {};
}

}  // namespace Velmora::CoffeeMinigame
