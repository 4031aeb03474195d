// The bot's play in the chores-mode groups: it runs its days from the day button as a player does,
// plays a chore from the needs row whenever a need falls low, and ends each minigame after its own
// time with a grade. The days and the level-ups it sees are the figures of that mode's pacing.
#include <cstdio>

#include "content/chores_mode_view.h"
#include "content/idle_screen.h"
#include "content/needs_panel_view.h"
#include "core/game_manager.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/win_lose_view.h"
#include "minigames/home/alarm/alarm_minigame.h"
#include "needs/day_system.h"
#include "needs/need_resource.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "platform/scene/game_object.h"
#include "progression/player_stats.h"
#include "sim_bot.h"
#include "sim_screen.h"
#include "support/alarm_gesture.h"
#include "ui/chores_mode.h"

namespace VelmoraSim {

using namespace Velmora;

namespace {

std::string NeedBody(const NeedResourceData& need) {
    return std::string(Content::IDLE_CANVAS) + "/" + Content::NEEDS_PANEL + "/" + need.name + "/" +
           Content::NEED_ENTRY_BODY;
}

}  // namespace

void Simulation::ChoresTick() {
    ChoresMode* chores = ChoresMode::Find();
    DaySystem* days = DaySystem::Find();
    if (chores == nullptr || days == nullptr) return;
    NoteDay();
    NoteLevel();

    if (inMinigame) {
        if (PlayAlarm()) return;
        EndMinigameWhenDue();
        ContinueWhenRead();
        if (minigameEnded && !chores->activeMinigame && Shown(Content::CHORES_START_BUTTON)) {
            inMinigame = false;
            minigameEnded = false;
        }
        return;
    }
    // The fade to sleep, a level-up screen or the minigame's first frame: nothing to press yet.
    if (chores->FallingAsleep() || !Shown(Content::CHORES_START_BUTTON)) return;
    if (chores->activeMinigame) {
        BeginChoresPlay();
        return;
    }

    // The shop by the same rules as in the idle mode (the chores mode pays money too).
    BuyFurniture();

    // A low need first: a chore restores it (the day button refuses work meanwhile anyway).
    if (NeedsManager* needs = GameManager::Instance().Needs()) {
        for (const NeedResourceData* data : GameManager::Instance().GetUnlockedNeeds()) {
            const NeedResource* need = needs->GetNeed(*data);
            if (need == nullptr || need->GetNormalizedValue() >= options.profile.lowNeedLine) continue;
            if (GameManager::Instance().GetMinigamesIndicesWhichIncreaseStat(*data).empty()) {
                if (result.unrestorableNeed.empty()) {
                    result.unrestorableNeed = data->name;
                    std::printf("need %s is low on day %d and no chore restores it\n", data->name.c_str(),
                                days->CurrentDay() + 1);
                }
                continue;
            }
            if (PressIfShown(NeedBody(*data))) {
                app->RunScript();
                if (chores->activeMinigame) {
                    ++currentDay.chores;
                    BeginChoresPlay();
                }
                return;
            }
        }
    }
    if (!chores->canDoWork) return;  // a low need with no chore: the bot waits, as a player would be stuck
    PressIfShown(Content::CHORES_START_BUTTON);
    app->RunScript();
    if (chores->activeMinigame) BeginChoresPlay();
}

bool Simulation::PlayAlarm() {
    // The wake-up alarm is played by hand: the drag to the phone, as a player's finger does it. Its
    // end is the alarm's own (no result screen follows it).
    auto* alarm = dynamic_cast<AlarmMinigame::AlarmMinigame*>(RunningMinigame());
    if (alarm == nullptr || minigameEnded || alarmGivenUp) return false;
    const Platform::DateTime before = app->Clock().Now();
    const Testing::AlarmGestureResult played = Testing::DragHandToPhone(*app, *alarm);
    playSeconds += GameSeconds(before, app->Clock().Now());
    if (!played.knockedOff) {
        // Ended like any other play instead, so the day goes on; the report says so.
        std::printf("the alarm could not be played to its end by the drag\n");
        alarmGivenUp = true;
        minigameEndsAt = playSeconds;
        return false;
    }
    minigameEnded = true;
    ++result.minigamesPlayed;
    return true;
}

void Simulation::BeginChoresPlay() {
    inMinigame = true;
    alarmGivenUp = false;
    minigameEnded = false;
    minigameEndsAt = playSeconds + Uniform(options.profile.playSecondsMin, options.profile.playSecondsMax);
    ++currentDay.minigames;
}

void Simulation::NoteDay() {
    const int32_t day = DaySystem::Instance().CurrentDay();
    if (day == seenDay) return;
    if (seenDay >= 0) {
        currentDay.day = seenDay + 1;
        currentDay.playSeconds = playSeconds - currentDay.startPlaySeconds;
        currentDay.level = PlayerStats::Instance().CurrentLevel();
        std::printf("day %d done in %s of play: %d minigames, %d of them chores; level %d, %d XP\n", currentDay.day,
                    FormatDuration(currentDay.playSeconds).c_str(), currentDay.minigames, currentDay.chores,
                    currentDay.level, PlayerStats::Instance().XP());
        result.days.push_back(currentDay);
    }
    seenDay = day;
    currentDay = DayRecord{};
    currentDay.startPlaySeconds = playSeconds;
}

void Simulation::NoteLevel() {
    const int32_t level = PlayerStats::Instance().CurrentLevel();
    if (seenLevel != 0 && level > seenLevel) RecordPromotion();
    seenLevel = level;
}

}  // namespace VelmoraSim
