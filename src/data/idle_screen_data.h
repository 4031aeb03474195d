#pragma once
// The idle screen's authored tuning: what a tap on the room pays and costs, and how long a need's
// tooltip stays up. Read once from data/idle_screen.json, which must give every member.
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

inline constexpr std::string_view IDLE_SCREEN_FILE = "data/idle_screen.json";

// Parses and validates the text; false with a log line naming the file, the field and the reason, and
// out untouched, when anything is wrong.
bool ParseIdleScreenData(std::string_view text, std::string_view file, IdleScreenData& out);
// Reads the shipped file strictly and keeps it for the run (a shipped data set, shipped_data.h); true
// at once when already loaded.
bool LoadIdleScreenTuning();
// The tuning for this run; loads it first when nobody has (aborting on a defect).
const IdleScreenData& IdleScreenTuning();

}  // namespace Velmora
