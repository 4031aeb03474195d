#pragma once
// The alarm minigame's authored tuning, data/minigames/alarm.json: how far the hand reaches and how a
// drag moves it. Every member is optional; what the file leaves out keeps the hand's own default. An
// unknown member, a member of the wrong type or a bad value refuses the file.
//
//   { "reachDistance": 0.62, "freeReachPerPixel": 0.0006, "guidedProgressPerPixel": 0.0015,
//     "followRate": 10 }
#include <optional>
#include <string_view>

namespace Velmora::AlarmMinigame {

class IKHandMover;

struct AlarmTuning {
    std::optional<float> reachDistance;
    std::optional<float> freeReachPerPixel;
    std::optional<float> guidedProgressPerPixel;
    std::optional<float> followRate;

    void ApplyTo(IKHandMover& hand) const;
};

inline constexpr std::string_view ALARM_FILE = "data/minigames/alarm.json";

bool ParseAlarmTuning(std::string_view text, std::string_view file, AlarmTuning& out);
bool LoadShippedAlarmTuning();
const AlarmTuning& ShippedAlarmTuning();

}  // namespace Velmora::AlarmMinigame
