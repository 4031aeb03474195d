#include "data/idle_screen_data.h"

#include <cmath>
#include <string>

#include "platform/app/assets.h"
#include "platform/json/json_utility.h"
#include "platform/log/log.h"

namespace Velmora {

namespace {

constexpr const char* IDLE_SCREEN_FILE = "data/idle_screen.json";
constexpr int32_t MAX_TAP_PARTICLES = 64;

bool Fail(std::string_view file, std::string_view field, std::string_view reason) {
    Platform::Log::Error(std::string(file) + ": " + std::string(field) + ": " + std::string(reason));
    return false;
}

bool PositiveSeconds(float value) {
    return std::isfinite(value) && value > 0.0f;
}

IdleScreenData LoadIdleScreenData() {
    std::string text;
    IdleScreenData data;
    if (Platform::ReadAsset(IDLE_SCREEN_FILE, text) && ParseIdleScreenData(text, IDLE_SCREEN_FILE, data)) {
        return data;
    }
    Platform::Log::Error(std::string(IDLE_SCREEN_FILE) + ": using the built-in idle screen tuning");
    return IdleScreenData{};
}

}  // namespace

bool ParseIdleScreenData(std::string_view text, std::string_view file, IdleScreenData& out) {
    IdleScreenData parsed;
    // A member of the wrong type only warns and keeps its default; authored data must not load half-read.
    const size_t warningsBefore = Platform::Log::Count(Platform::LogLevel::Warning);
    if (!Platform::JsonUtility::FromJsonOverwrite(text, parsed))
        return Fail(file, "(root)", "not a JSON object");
    if (Platform::Log::Count(Platform::LogLevel::Warning) != warningsBefore) {
        return Fail(file, "(members)", "a member has the wrong type (see the warning above)");
    }
    if (parsed.increaseMinMoneyPerTapPerLevel < 0) {
        return Fail(file, "increaseMinMoneyPerTapPerLevel", "must be 0 or more");
    }
    if (!std::isfinite(parsed.tapNeedReduction) || parsed.tapNeedReduction < 0.0f ||
        parsed.tapNeedReduction > 1.0f) {
        return Fail(file, "tapNeedReduction", "must be between 0 and 1");
    }
    if (parsed.tapParticleCount < 0 || parsed.tapParticleCount > MAX_TAP_PARTICLES) {
        return Fail(file, "tapParticleCount", "must be between 0 and " + std::to_string(MAX_TAP_PARTICLES));
    }
    if (!PositiveSeconds(parsed.tooltipGrowSeconds))
        return Fail(file, "tooltipGrowSeconds", "must be above 0");
    if (!PositiveSeconds(parsed.tooltipShrinkSeconds))
        return Fail(file, "tooltipShrinkSeconds", "must be above 0");
    out = parsed;
    return true;
}

const IdleScreenData& IdleScreenTuning() {
    static const IdleScreenData data = LoadIdleScreenData();
    return data;
}

}  // namespace Velmora
