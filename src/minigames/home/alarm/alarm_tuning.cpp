/*
 * Turns the alarm's data text into optional overrides for a hand mover. A parse fills plain floats
 * that start at a sentinel, checks each against its range and only then hands over the result, so
 * a refused text leaves the caller's tuning untouched. The shipped tuning is kept in one shared
 * static that is filled on first use and reused afterwards.
 */
#include "minigames/home/alarm/alarm_tuning.h"

#include <cmath>
#include <string>
#include <utility>

#include "data/data_file.h"
#include "data/shipped_data.h"
#include "minigames/home/alarm/ik_hand_mover.h"

namespace Velmora::AlarmMinigame {

namespace {

// Stands for a member the text left out. Every range accepted below starts above zero, so no
// accepted value can equal it.
constexpr float UNSET_VALUE = -1.0f;

struct AlarmFile {
    float reachDistance = UNSET_VALUE;
    float freeReachPerPixel = UNSET_VALUE;
    float guidedProgressPerPixel = UNSET_VALUE;
    float followRate = UNSET_VALUE;

    static bool OptionalMember(std::string_view) { return true; }
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("reachDistance", reachDistance);
        f("freeReachPerPixel", freeReachPerPixel);
        f("guidedProgressPerPixel", guidedProgressPerPixel);
        f("followRate", followRate);
    }
};

// Empty until a load has succeeded; being local to the function, it is built on the first call and
// not during static initialisation.
std::optional<AlarmTuning>& ShippedAlarm() {
    static std::optional<AlarmTuning> tuning;
    return tuning;
}

// A set value must be finite and inside its range.
bool Take(std::string_view file, const char* field, float value, float low, float high, const char* why,
          std::optional<float>& out) {
    if (value == UNSET_VALUE) return true;
    // NaN compares false with both bounds, so the finite check is what refuses it.
    if (!std::isfinite(value) || value < low || value > high) return DataFail(file, field, why);
    out = value;
    return true;
}

}  // namespace

// An empty optional leaves the mover's field alone: with only followRate set, reachDistance stays
// at its default of 0.6.
void AlarmTuning::ApplyTo(IKHandMover& hand) const {
    if (reachDistance) hand.reachDistance = *reachDistance;
    if (freeReachPerPixel) hand.freeReachPerPixel = *freeReachPerPixel;
    if (guidedProgressPerPixel) hand.guidedProgressPerPixel = *guidedProgressPerPixel;
    if (followRate) hand.followRate = *followRate;
}

bool ParseAlarmTuning(std::string_view text, std::string_view file, AlarmTuning& out) {
    AlarmFile parsed;
    if (!ReadDataRecord(text, file, parsed)) return false;
    AlarmTuning result;
    if (!Take(file, "reachDistance", parsed.reachDistance, 0.1f, 2.0f,
              "must lie between 0.1 and 2 (an arm's reach in metres)", result.reachDistance) ||
        !Take(file, "freeReachPerPixel", parsed.freeReachPerPixel, 0.00005f, 0.01f,
              "must lie between 0.00005 and 0.01 (metres the hand moves per pixel dragged)",
              result.freeReachPerPixel) ||
        !Take(file, "guidedProgressPerPixel", parsed.guidedProgressPerPixel, 0.0001f, 0.05f,
              "must lie between 0.0001 and 0.05 (a reach of 20 to 9000 pixels)", result.guidedProgressPerPixel) ||
        !Take(file, "followRate", parsed.followRate, 0.5f, 60.0f, "must lie between 0.5 and 60 per second",
              result.followRate)) {
        return false;
    }
    out = std::move(result);
    return true;
}

bool LoadShippedAlarmTuning() {
    if (ShippedAlarm()) return true;
    std::string text;
    AlarmTuning tuning;
    if (!ReadShippedFile(ALARM_FILE, text) || !ParseAlarmTuning(text, ALARM_FILE, tuning)) return false;
    // Stored only after reading and parsing both succeed, so a failed load leaves the static empty
    // and a later call tries again.
    ShippedAlarm() = std::move(tuning);
    return true;
}

const AlarmTuning& ShippedAlarmTuning() {
    if (!ShippedAlarm()) RequireShippedData(LoadShippedAlarmTuning, "alarm tuning");
    return *ShippedAlarm();
}

}  // namespace Velmora::AlarmMinigame
