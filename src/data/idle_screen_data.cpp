/*
 * Turns the text of the idle screen's tuning into a checked record and keeps one copy for the run.
 * Parsing fills a local record, checks its ranges and only then hands it over. Loading adds the
 * file read in front and fills the cache behind; the accessor loads on demand and returns a
 * reference into that cache. A failed load leaves the cache empty, so a later call starts again
 * from the file.
 */
#include "data/idle_screen_data.h"

#include <cmath>
#include <optional>
#include <string>

#include "data/data_file.h"
#include "data/shipped_data.h"

namespace Velmora {

namespace {

constexpr int32_t MAX_TAP_PARTICLES = 64;

bool PositiveSeconds(float value) {
    return std::isfinite(value) && value > 0.0f;
}

std::optional<IdleScreenData>& Loaded() {
    static std::optional<IdleScreenData> data;
    return data;
}

}  // namespace

bool ParseIdleScreenData(std::string_view text, std::string_view file, IdleScreenData& out) {
    IdleScreenData parsed;
    if (!ReadDataRecord(text, file, parsed)) return false;
    if (parsed.increaseMinMoneyPerTapPerLevel < 0) {
        return DataFail(file, "increaseMinMoneyPerTapPerLevel", "must be 0 or more");
    }
    // NaN compares false with both bounds, so the isfinite test is what refuses it.
    if (!std::isfinite(parsed.tapNeedReduction) || parsed.tapNeedReduction < 0.0f ||
        parsed.tapNeedReduction > 1.0f) {
        return DataFail(file, "tapNeedReduction", "must be between 0 and 1");
    }
    if (parsed.tapParticleCount < 0 || parsed.tapParticleCount > MAX_TAP_PARTICLES) {
        return DataFail(file, "tapParticleCount",
                        "must be between 0 and " + std::to_string(MAX_TAP_PARTICLES));
    }
    if (!PositiveSeconds(parsed.tooltipGrowSeconds))
        return DataFail(file, "tooltipGrowSeconds", "must be above 0");
    if (!PositiveSeconds(parsed.tooltipShrinkSeconds))
        return DataFail(file, "tooltipShrinkSeconds", "must be above 0");
    // Reached only after each check has passed, which is what keeps out untouched on failure.
    out = parsed;
    return true;
}

bool LoadIdleScreenTuning() {
    if (Loaded()) return true;
    std::string text;
    IdleScreenData data;
    if (!ReadShippedFile(IDLE_SCREEN_FILE, text) || !ParseIdleScreenData(text, IDLE_SCREEN_FILE, data)) {
        return false;
    }
    Loaded() = data;
    return true;
}

const IdleScreenData& IdleScreenTuning() {
    if (!Loaded()) RequireShippedData(LoadIdleScreenTuning, "idle screen");
    return *Loaded();
}

}  // namespace Velmora
