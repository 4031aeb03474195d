#pragma once
// The idle screen's authored tuning: what a tap on the room pays and costs, and how long a need's
// tooltip stays up. Read once from data/idle_screen.json; a bad file falls back to the defaults below.
#include <cstdint>
#include <string_view>

namespace Velmora {

struct IdleScreenData {
    // Added to the tap payment for every player level above 1.
    int32_t increaseMinMoneyPerTapPerLevel = 5;
    // Taken from every need by each tap, so tapping is no free substitute for work.
    float tapNeedReduction = 0.02f;
    int32_t tapParticleCount = 5;
    // The tooltip's elastic grow, then its shrink.
    float tooltipGrowSeconds = 1.0f;
    float tooltipShrinkSeconds = 0.5f;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("increaseMinMoneyPerTapPerLevel", increaseMinMoneyPerTapPerLevel);
        f("tapNeedReduction", tapNeedReduction);
        f("tapParticleCount", tapParticleCount);
        f("tooltipGrowSeconds", tooltipGrowSeconds);
        f("tooltipShrinkSeconds", tooltipShrinkSeconds);
    }
};

// Parses and validates the text; false with a log line naming the file, the field and the reason, and
// out untouched, when anything is wrong.
bool ParseIdleScreenData(std::string_view text, std::string_view file, IdleScreenData& out);
// The tuning for this run, loaded on first use.
const IdleScreenData& IdleScreenTuning();

}  // namespace Velmora
