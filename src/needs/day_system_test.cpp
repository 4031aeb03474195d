// The day's rules: how the phase moves, what comes next in each phase, how a day is planned (by
// chance, or least played first), and that the whole day comes back after a restart, with a damaged
// saved value logged and replaced by a safe one.
#include "needs/day_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/save_load_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "support/group_flags.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

using Template = std::shared_ptr<const MinigameTemplate>;

// The uuid comes from the name alone, so "Shower" gets "Shower-uuid". Two templates made with the
// same name are different objects with equal uuids, so tests that tell minigames apart give each
// its own name.
Template Make(const std::string& name, const NeedResourceData* restores = nullptr, bool work = false) {
    MinigameDefinition d;
    d.minigameName = name;
    d.uuid = name + "-uuid";
    d.workTask = work;
    d.defaultData.dataEnabled = true;
    if (restores != nullptr) d.defaultData.positiveResourceEffects.push_back({restores, 1.0f});
    return std::make_shared<MinigameTemplate>(name, d, nullptr);
}

Template Work(int i) { return Make("Work" + std::to_string(i), nullptr, true); }

// A bare engine with the day system on its own object; flags all off unless a test asks for the group.
class DayTest : public ::testing::Test {
protected:
    // Echo is turned off before the app is built, because many tests provoke errors and warnings
    // on purpose. Log::Contains still finds them.
    DayTest() {
        Log::SetEcho(false);
        app = std::make_unique<HeadlessApp>();
    }
    // The group manager and the player's statistics, with the flags the day reads set as given.
    void JoinGroup(bool improvements1, bool improvements2 = false, bool improvements3 = false,
                   bool characterSelect = false) {
        // The instances come first, since the flags written below belong to the current group.
        // Tests call this before they first use Days(), so the component is created with the group
        // in place.
        Testing::CreatePersistentInstances();
        ABVariables& flags = Testing::CurrentGroupFlags();
        flags.choresImprovements1 = improvements1;
        flags.choresImprovements2 = improvements2;
        flags.choresImprovements3 = improvements3;
        flags.characterSelect = characterSelect;
        // This flag has no parameter: it is cleared for each group joined here.
        flags.singleNeedSetup = false;
    }
    // The component is created on first use, which lets a test fill the store or join a group
    // beforehand. The pointer does not own the object, so whoever destroys the object or the app
    // must also reset it to null.
    DaySystem& Days() {
        if (days == nullptr) days = &GameObject::Create("Days").AddComponent<DaySystem>();
        return *days;
    }
    // A fresh day system over the same saved game, as after a restart.
    DaySystem& Restart() {
        // Needs an existing day system, hence the null checks at the callers. A frame runs between
        // destroying the old object and creating the new one, because DaySystem is a single
        // instance. The lists and numWorkTasksPerDay are plain members and not part of the saved
        // game, so callers set them again, and references to the old system must not be used
        // afterwards.
        Platform::Destroy(days->gameObject());
        app->Step();
        days = nullptr;
        return Days();
    }
    // The store belongs to the app's engine, so it outlives Restart, which replaces just the day
    // system.
    KeyValueStore& Store() { return app->GetEngine().Store(); }
    // Puts the same new templates in all three variants, so the flags do not change which work is
    // on offer and a pointer from one list equals its counterpart in the others. Each call builds
    // new objects, so plan pointers taken before a second call no longer match.
    void SetWork(int count) {
        Days().workMinigames.clear();
        for (int i = 0; i < count; ++i) Days().workMinigames.push_back(Work(i));
        Days().workMinigames2 = Days().workMinigames3 = Days().workMinigames;
    }
    // Reading the plan is not passive: GetWorkTask loads the saved state first and plans the day
    // when there is no plan. The work list and numWorkTasksPerDay must therefore be set before
    // this is called.
    std::vector<const MinigameTemplate*> Plan() {
        std::vector<const MinigameTemplate*> plan;
        for (int i = 0; i < Days().numWorkTasksPerDay; ++i) plan.push_back(Days().GetWorkTask(i));
        return plan;
    }

    std::unique_ptr<HeadlessApp> app;
    DaySystem* days = nullptr;
    // The name matters beyond display: the previous chore of a need is saved under a key made from
    // it.
    NeedResourceData hygiene{.name = "hygiene"};
    NeedResourceData focus{.name = "focus"};
};

TEST_F(DayTest, ASavedPlanIsRestoredOnlyWhenItFits) {
    struct Case {
        const char* saved;
        bool restored;
    };
    // A plan is saved as places in the work list, each followed by a comma. With seven work
    // minigames the valid places are 0 to 6, and three tasks a day need exactly three of them.
    // "3,x,0,5," still fits, because dropping x leaves 3, 0 and 5.
    const Case cases[] = {
        {"3,0,5,", true},
        {"3,0,9,", false},   // no ninth work minigame
        {"3,0,", false},     // a task short
        {"3,0,5,1,", false}, // a task over
        {"3,x,0,5,", true},  // a piece that is no number is skipped
        {"3,-1,5,", false},  // no place before the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Log::Clear();
        // The saved values are written before the restart, so the fresh day system finds them when
        // it loads.
        Store().SetString(SaveLoadManager::GENERATED_TASKS, c.saved);
        Store().SetInt(SaveLoadManager::CURRENT_DAY_PHASE, 1);
        Store().SetInt(SaveLoadManager::WORKTASKS_COMPLETED, 2);
        if (days != nullptr) Restart();
        // The list and the day's length have to be in place before LoadData, which checks the
        // saved plan against both.
        SetWork(7);
        Days().numWorkTasksPerDay = 3;
        Days().LoadData();
        // Phase and started count are restored in each case, so dropping a plan that does not fit
        // does not cost the player the rest of the day.
        EXPECT_EQ(Days().CurrentPhase(), DayPhase::Middle);
        EXPECT_EQ(Days().NumWorkTasksCompleted(), 2);
        if (c.restored) {
            EXPECT_EQ(Days().GetWorkTask(0), Days().workMinigames[3].get());
            EXPECT_EQ(Days().GetWorkTask(1), Days().workMinigames[0].get());
            EXPECT_EQ(Days().GetWorkTask(2), Days().workMinigames[5].get());
            EXPECT_FALSE(Log::Contains("Generating tasks!"));
        } else {
            // Planned afresh: three different minigames, and the new plan is saved.
            const std::vector<const MinigameTemplate*> plan = Plan();
            // Three distinct pointers prove three different minigames only together with the null
            // check below, as a single null would count as one of the three.
            const std::set<const MinigameTemplate*> picked(plan.begin(), plan.end());
            EXPECT_EQ(picked.size(), 3u);
            EXPECT_EQ(picked.count(nullptr), 0u);
            EXPECT_NE(Store().GetString(SaveLoadManager::GENERATED_TASKS), c.saved);
            EXPECT_TRUE(Log::Contains("Generating tasks!"));
        }
        // One past the end and one before the start: with three tasks the valid indices are 0 to
        // 2.
        EXPECT_EQ(Days().GetWorkTask(3), nullptr);
        EXPECT_EQ(Days().GetWorkTask(-1), nullptr);
    }
}

TEST_F(DayTest, PhasesMoveOnAsTheDayIsPlayed) {
    struct Case {
        DayPhase from;
        int32_t started;
        bool chore;
        DayPhase to;
    };
    // A day has three planned tasks by default, so Middle ends once three are started. End waits
    // for the count to return to 0, which EndDay does when the day is closed; with 3 still counted
    // the day stays at End.
    const Case cases[] = {
        {DayPhase::Start, 0, false, DayPhase::Middle},
        {DayPhase::Middle, 1, false, DayPhase::Middle},
        {DayPhase::Middle, 3, false, DayPhase::End},
        {DayPhase::End, 3, false, DayPhase::End},
        {DayPhase::End, 0, false, DayPhase::NewDay},
        {DayPhase::NewDay, 0, false, DayPhase::Start},
        // A chore never moves the day on.
        {DayPhase::Start, 0, true, DayPhase::Start},
        {DayPhase::Middle, 3, true, DayPhase::Middle},
        {DayPhase::End, 0, true, DayPhase::End},
    };
    const Template chore = Make("Shower", &hygiene);
    const Template work = Work(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DayPhaseName(c.from)) + " with " + std::to_string(c.started) +
                     (c.chore ? " after a chore" : " after work"));
        // The starting phase is set through the saved game, since the class offers no direct way
        // to set it.
        Store().SetInt(SaveLoadManager::CURRENT_DAY_PHASE, static_cast<int32_t>(c.from));
        Store().SetInt(SaveLoadManager::WORKTASKS_COMPLETED, c.started);
        if (days != nullptr) Restart();
        // A play counts as a chore when its uuid is in the current chore list, so the list must
        // hold the chore before UpdatePhase is called.
        Days().needMinigames = {chore};
        Days().LoadData();
        std::vector<DayPhase> raised;
        // Subscribed after LoadData, so only what UpdatePhase raises is recorded. It is declared
        // after raised and so destroyed before it, which matters because the handler writes to
        // raised and the event is static.
        Subscription heard = DaySystem::OnPhaseChanged.Subscribe([&](DayPhase p) { raised.push_back(p); });
        Days().UpdatePhase(c.chore ? &chore->GetData() : &work->GetData());
        EXPECT_EQ(Days().CurrentPhase(), c.to);
        EXPECT_EQ(raised.empty(), c.to == c.from);
        if (!raised.empty()) EXPECT_EQ(raised.back(), c.to);
        if (!c.chore) {
            // The default of -1 is no phase, so a missing key fails the check instead of passing
            // as Start.
            EXPECT_EQ(Store().GetInt(SaveLoadManager::CURRENT_DAY_PHASE, -1), static_cast<int32_t>(c.to));
        }
        EXPECT_EQ(Days().NumWorkTasksCompleted(), c.started);
    }
}

TEST_F(DayTest, WhatComesNextInEachPhase) {
    SetWork(4);
    Days().dayStartMinigames = {Make("Alarm")};
    Days().LoadData();
    // Morning: the wake-up minigame.
    EXPECT_EQ(Days().NextMinigame(nullptr), Days().dayStartMinigames[0].get());
    // NextMinigame does not move the phase; reporting the finished wake-up does, from Start to
    // Middle.
    Days().UpdatePhase(&Days().dayStartMinigames[0]->GetData());
    // Working: each planned minigame in turn; the count rises at each launch.
    const std::vector<const MinigameTemplate*> plan = Plan();
    // The count rises at the launch and the phase is judged after the result. After the third
    // launch the count is 3, so the third UpdatePhase moves the day to End.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Days().NextMinigame(nullptr), plan[static_cast<size_t>(i)]);
        EXPECT_EQ(Days().NumWorkTasksCompleted(), i + 1);
        Days().UpdatePhase(&plan[static_cast<size_t>(i)]->GetData());
    }
    ASSERT_EQ(Days().CurrentPhase(), DayPhase::End);
    // Bedtime is next, and the day system has no minigame for it: none, and nothing counted.
    EXPECT_EQ(Days().NextMinigame(nullptr), nullptr);
    EXPECT_EQ(Days().NumWorkTasksCompleted(), 3);
    // EndDay does in one call what the next checks look at: the day goes from 0 to 1, the started
    // count from 3 to 0 and the phase from End to NewDay.
    Days().EndDay();
    EXPECT_EQ(Days().CurrentPhase(), DayPhase::NewDay);
    EXPECT_EQ(Days().CurrentDay(), 1);
    EXPECT_EQ(Days().NumWorkTasksCompleted(), 0);
    // Cleared so that the error found below can only come from the call made in the NewDay phase.
    Log::Clear();
    EXPECT_EQ(Days().NextMinigame(nullptr), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Need to update day state before calling this!"));
    EXPECT_EQ(Days().NextMinigame(&hygiene), nullptr);
}

TEST_F(DayTest, NothingToGiveIsNoneWithAnErrorAndLeavesTheDayAsItWas) {
    // No wake-up, no work and no chores authored.
    Days().LoadData();
    struct Case {
        DayPhase phase;
        const NeedResourceData* need;
        const char* logged;
    };
    // The order of the rows matters: the phase is moved on once and not back, so both Start rows
    // come first. The message counts tasks from 1, so a started count of 0 is reported as work
    // minigame 1.
    const Case cases[] = {
        {DayPhase::Start, nullptr, "No wake-up minigame to launch!"},
        {DayPhase::Start, &focus, "No valid minigames to launch!!!"},
        {DayPhase::Middle, nullptr, "No planned work minigame 1 to launch!"},
        {DayPhase::Middle, &hygiene, "No valid minigames to launch!!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        Log::Clear();
        // A null previous minigame is not a chore, so it moves the day on from Start to Middle.
        if (c.phase == DayPhase::Middle && Days().CurrentPhase() == DayPhase::Start) Days().UpdatePhase(nullptr);
        ASSERT_EQ(Days().CurrentPhase(), c.phase);
        EXPECT_EQ(Days().NextMinigame(c.need), nullptr);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.logged));
        // A launch that gives nothing must not use up a task or record a wake-up, or the day would
        // move on without a minigame having been played.
        EXPECT_EQ(Days().NumWorkTasksCompleted(), 0);
        EXPECT_FALSE(Store().HasKey(SaveLoadManager::PREV_MORNING_MINIGAME));
    }
    EXPECT_EQ(Days().RandomGoToBedMinigame(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "No bedtime minigame to launch!"));
}

TEST_F(DayTest, APlanByChanceRepeatsAMinigameOnlyWhenTheCandidatesRunOut) {
    struct Case {
        int candidates;
        int perDay;
        size_t different;
    };
    // With five candidates for three tasks all picks differ. With two, both are used and one
    // repeats; with one, it fills all three places.
    const Case cases[] = {{5, 3, 3}, {2, 3, 2}, {1, 3, 1}, {3, 3, 3}};
    for (const Case& c : cases) {
        // The picks are random, so each case is repeated to make a rule that holds just by luck
        // show up.
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(std::to_string(c.candidates) + " candidates, round " + std::to_string(round));
            if (days != nullptr) Restart();
            // Without this the plan saved in the round before would be restored instead of a new
            // one being made. It is early enough here, because the fresh system does not load
            // until Plan asks for the first task.
            Store().DeleteKey(SaveLoadManager::GENERATED_TASKS);
            SetWork(c.candidates);
            Days().numWorkTasksPerDay = c.perDay;
            const std::vector<const MinigameTemplate*> plan = Plan();
            const std::set<const MinigameTemplate*> picked(plan.begin(), plan.end());
            EXPECT_EQ(picked.size(), c.different);
            EXPECT_EQ(picked.count(nullptr), 0u);
            if (c.candidates == 2) EXPECT_EQ(plan[2], plan[1]);  // the one left over comes round again
        }
    }
}

TEST_F(DayTest, WithPlayCountsTheLeastPlayedComeFirst) {
    JoinGroup(true);
    SetWork(4);  // A, B, C, D = Work0..Work3
    // The counts become A 2, B 1, C 2 and D 0, so each plan must be D, then B, then A or C.
    for (int i = 0; i < 2; ++i) Days().CountPlay(Days().workMinigames[0]->GetData());
    Days().CountPlay(Days().workMinigames[1]->GetData());
    for (int i = 0; i < 2; ++i) Days().CountPlay(Days().workMinigames[2]->GetData());
    std::set<const MinigameTemplate*> thirds;
    // Planning does not count as playing, so each round plans from the same counts. If A and C are
    // equally likely, the chance that thirty rounds show just one of them is 1 in 2 to the power
    // 29.
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        Days().EndDay();  // plans tomorrow afresh
        const std::vector<const MinigameTemplate*> plan = Plan();
        // The group reads workMinigames2, yet comparing with workMinigames works because SetWork
        // put the same templates in both.
        EXPECT_EQ(plan[0], Days().workMinigames[3].get());
        EXPECT_EQ(plan[1], Days().workMinigames[1].get());
        EXPECT_TRUE(plan[2] == Days().workMinigames[0].get() || plan[2] == Days().workMinigames[2].get());
        thirds.insert(plan[2]);
    }
    EXPECT_EQ(thirds.size(), 2u);  // equals come in either order
}

TEST_F(DayTest, PlayCountsOnlyTakeMinigamesOpenAtThePlayersLevel) {
    JoinGroup(true);
    // Empties all three variants, so the second, which this group reads, holds just the four
    // minigames added below.
    SetWork(0);
    for (int i = 0; i < 4; ++i) {
        MinigameDefinition d = Work(i)->GetData();
        // Work0 and Work1 are open from level 1, Work2 and Work3 from level 5.
        d.unlockLevel = i < 2 ? 1 : 5;
        Days().workMinigames2.push_back(std::make_shared<MinigameTemplate>(d.minigameName, d, nullptr));
    }
    // Work0 now has one play and Work1 none, so the order is 1, 0 and then 1 again, which is saved
    // as "1,0,1,".
    Days().CountPlay(Days().workMinigames2[0]->GetData());
    Days().numWorkTasksPerDay = 3;
    const std::vector<const MinigameTemplate*> plan = Plan();
    // Two open at level 1 for three tasks: the least played come round again, never a locked one.
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0], Days().workMinigames2[1].get());
    EXPECT_EQ(plan[1], Days().workMinigames2[0].get());
    EXPECT_EQ(plan[2], Days().workMinigames2[1].get());
    EXPECT_EQ(Store().GetString(SaveLoadManager::GENERATED_TASKS), "1,0,1,");
}

TEST_F(DayTest, EveryFinishedPlayIsCountedAndSavedWithTheFlag) {
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "with choresImprovements1" : "without");
        // The pointer is cleared because its object goes with the app. The old app is reset before
        // the new one is made; a plain assignment would build the second while the first still
        // existed.
        days = nullptr;
        app.reset();
        app = std::make_unique<HeadlessApp>();
        JoinGroup(flag);
        // Takes the place of the launcher's completion event. It is handed over as a function that
        // subscribes, the form CountPlaysFrom expects.
        Event<const MinigameDefinition&> finished;
        // The flag is read inside this call, so the group has to be joined first. Without the flag
        // nothing is subscribed and the plays raised below are not counted.
        Days().CountPlaysFrom([&](DaySystem::PlayHandler handler) { return finished.Subscribe(handler); });
        EXPECT_EQ(Days().SubscribedToMinigameComplete(), flag);
        const Template chore = Make("Shower", &hygiene);
        finished(chore->GetData());
        finished(chore->GetData());
        EXPECT_EQ(Days().PlayCount(chore->GetData().uuid), flag ? 2 : 0);
        // StartDay is called so that the saved game can be checked: the play counts are written
        // with the flag, and their key stays absent without it.
        Days().StartDay();
        EXPECT_EQ(Store().HasKey(SaveLoadManager::WORKTASK_PLAYINFO), flag);
        if (!flag) continue;
        EXPECT_EQ(Restart().PlayCount(chore->GetData().uuid), 0);  // not loaded yet
        Days().LoadData();
        EXPECT_EQ(Days().PlayCount(chore->GetData().uuid), 2);
        // The destroyed day system no longer hears plays.
        Platform::Destroy(Days().gameObject());
        app->Step();
        days = nullptr;
        // There is nothing left to compare here. The check is that raising the event does not
        // reach a handler of the destroyed component.
        finished(chore->GetData());
    }
}

TEST_F(DayTest, TheWholeDayComesBackAfterARestartInEachPhase) {
    JoinGroup(true);
    MinigameTemplates work;
    // Made once and given to each fresh day system, so plans from before and after a restart can
    // be compared by pointer.
    for (int i = 0; i < 5; ++i) work.push_back(Work(i));
    const Template alarm = Make("Alarm");
    // The authored lists are the same templates after a restart; only the saved game carries the day.
    auto restart = [&] {
        // The first call finds no day system and creates one; later calls replace it. The pointer
        // returned is good until the next restart.
        DaySystem& fresh = days != nullptr ? Restart() : Days();
        fresh.workMinigames2 = work;
        fresh.dayStartMinigames2 = {alarm};
        fresh.LoadData();
        return &fresh;
    };
    // Gives Work4 one play and leaves the other four at none, so a plan of three, least played
    // first, has no room for it.
    restart()->CountPlay(work[4]->GetData());
    Days().StartDay();
    const std::vector<const MinigameTemplate*> plan = Plan();
    // The one played already is left for a day when the others have had their turn.
    ASSERT_EQ(std::count(plan.begin(), plan.end(), work[4].get()), 0);
    // Each pass restarts, checks the phase reached, then plays up to the next one. The passes
    // depend on each other: what one leaves in the saved game is what the next must find.
    for (const DayPhase expected : {DayPhase::Start, DayPhase::Middle, DayPhase::End, DayPhase::NewDay}) {
        SCOPED_TRACE(DayPhaseName(expected));
        const int32_t day = Days().CurrentDay();
        DaySystem* fresh = restart();
        EXPECT_EQ(fresh->CurrentPhase(), expected);
        EXPECT_EQ(fresh->CurrentDay(), day);
        EXPECT_EQ(fresh->PlayCount(work[4]->GetData().uuid), 1);
        // NewDay is left out because EndDay has already planned tomorrow, so the plan taken at the
        // start no longer applies.
        if (expected != DayPhase::NewDay) EXPECT_EQ(Plan(), plan);
        switch (expected) {
            case DayPhase::Start:
                EXPECT_EQ(fresh->NextMinigame(nullptr), alarm.get());
                fresh->UpdatePhase(&alarm->GetData());
                // The first task is launched, and the game ends before its result: it is offered again.
                EXPECT_EQ(fresh->NextMinigame(nullptr), plan[0]);
                break;
            case DayPhase::Middle:
                EXPECT_EQ(fresh->NumWorkTasksCompleted(), 0);
                for (size_t i = 0; i < plan.size(); ++i) {
                    EXPECT_EQ(fresh->NextMinigame(nullptr), plan[i]);
                    fresh->UpdatePhase(&plan[i]->GetData());
                }
                break;
            case DayPhase::End:
                EXPECT_EQ(fresh->NumWorkTasksCompleted(), 3);
                fresh->EndDay();
                break;
            case DayPhase::NewDay:
                EXPECT_EQ(fresh->CurrentDay(), 1);
                EXPECT_EQ(fresh->NumWorkTasksCompleted(), 0);
                // Tomorrow's plan was saved and comes back whole.
                EXPECT_EQ(Store().GetString(SaveLoadManager::GENERATED_TASKS).size(), 6u);
                EXPECT_FALSE(Log::Contains("Unexpected number of tasks!?"));
                EXPECT_NE(fresh->GetWorkTask(2), nullptr);
                break;
        }
    }
}

TEST_F(DayTest, ADamagedSavedValueIsLoggedAndReplacedBySafeOne) {
    JoinGroup(true);
    struct Case {
        std::string_view key;
        int32_t number;
        const char* text;  // a string value instead, when given
        const char* logged;
    };
    // Each row damages one value. Phases run from 0 to 3, the day may not be negative, and the
    // started count must lie between 0 and the three tasks of a day. "[1,2]" is well-formed JSON
    // but not an object holding the play counts, so it is refused like the truncated text.
    const Case cases[] = {
        {SaveLoadManager::CURRENT_DAY_PHASE, 7, nullptr, "Saved day phase 7 is unknown"},
        {SaveLoadManager::CURRENT_DAY_PHASE, -2, nullptr, "Saved day phase -2 is unknown"},
        {SaveLoadManager::CURRENT_DAY, -4, nullptr, "Saved day -4 is below 0"},
        {SaveLoadManager::WORKTASKS_COMPLETED, 9, nullptr, "Saved count of started work tasks 9"},
        {SaveLoadManager::WORKTASKS_COMPLETED, -1, nullptr, "Saved count of started work tasks -1"},
        {SaveLoadManager::WORKTASK_PLAYINFO, 0, "{\"minigamePlayCounts\": [", "Saved play counts do not parse"},
        {SaveLoadManager::WORKTASK_PLAYINFO, 0, "[1,2]", "Saved play counts do not parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // The store is emptied first, so each case loads one damaged value and defaults for the
        // rest, and the checks below can be the same for all rows.
        Store().DeleteAll();
        Log::Clear();
        if (c.text != nullptr) {
            Store().SetString(c.key, c.text);
        } else {
            Store().SetInt(c.key, c.number);
        }
        if (days != nullptr) Restart();
        SetWork(4);
        Days().LoadData();
        // The warning quotes the bad value, so the text checked is different for each damaged
        // number.
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.logged));
        EXPECT_EQ(Days().CurrentPhase(), DayPhase::Start);
        EXPECT_EQ(Days().CurrentDay(), 0);
        EXPECT_EQ(Days().NumWorkTasksCompleted(), 0);
        EXPECT_EQ(Days().PlayCount(Days().workMinigames2[0]->GetData().uuid), 0);
        // The day still plays: a full plan is made.
        const std::vector<const MinigameTemplate*> plan = Plan();
        EXPECT_EQ(std::set<const MinigameTemplate*>(plan.begin(), plan.end()).size(), 3u);
    }
}

TEST_F(DayTest, WakeUpMinigamesTakeTurnsWithTheFlagAndNeverRepeatWithout) {
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "in turn" : "by chance");
        days = nullptr;
        app.reset();
        app = std::make_unique<HeadlessApp>();
        JoinGroup(flag);
        const MinigameTemplates three = {Make("Alarm"), Make("Stretch"), Make("Radio")};
        // Both variants get the list because the flag decides which is read: the second with it,
        // the first without.
        Days().dayStartMinigames = Days().dayStartMinigames2 = three;
        Days().LoadData();
        // -1 stands for no wake-up yet. With the flag the first place is (-1 + 1) % 3 = 0, and
        // after place 2 comes 3 % 3 = 0 again.
        int32_t previous = -1;
        for (int i = 0; i < 12; ++i) {
            // UpdatePhase is not called, so the phase stays at Start and each call chooses another
            // wake-up. The place chosen is read back from the saved game.
            const MinigameTemplate* next = Days().NextMinigame(nullptr);
            const int32_t k = Store().GetInt(SaveLoadManager::PREV_MORNING_MINIGAME, -1);
            ASSERT_TRUE(k >= 0 && k < 3);
            EXPECT_EQ(next, three[static_cast<size_t>(k)].get());
            if (flag) {
                EXPECT_EQ(k, (previous + 1) % 3);  // a fresh install starts with the first, after the last comes the first
            } else {
                EXPECT_NE(k, previous);
            }
            previous = k;
        }
        // A single wake-up minigame is always the one.
        Days().dayStartMinigames = Days().dayStartMinigames2 = {three[1]};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Days().NextMinigame(nullptr), three[1].get());
    }
}

TEST_F(DayTest, AChoreNeverRepeatsThePreviousOneWhenThereIsAnother) {
    const Template shower = Make("Shower", &hygiene);
    const Template bath = Make("Bath", &hygiene);
    const Template coffee = Make("Coffee", &focus);
    // Coffee sits between the two hygiene chores, so choosing by need has to skip it and not
    // simply take neighbouring entries.
    Days().needMinigames = {shower, coffee, bath};
    Days().LoadData();
    Days().UpdatePhase(nullptr);  // working
    const MinigameTemplate* previous = nullptr;
    std::set<const MinigameTemplate*> seen;
    // With two chores and no immediate repeats, shower and bath must alternate, so both are
    // certain to be seen.
    for (int i = 0; i < 12; ++i) {
        const MinigameTemplate* next = Days().NextMinigame(&hygiene);
        ASSERT_TRUE(next == shower.get() || next == bath.get());
        EXPECT_NE(next, previous);
        // The previous chore is saved by uuid under a key for its need, so each need keeps its own
        // record.
        EXPECT_EQ(Store().GetString(SaveLoadManager::PrevMinigameKey("hygiene")), next->GetData().uuid);
        previous = next;
        seen.insert(next);
        // Playing a chore leaves the day where it was.
        Days().UpdatePhase(&next->GetData());
        EXPECT_EQ(Days().CurrentPhase(), DayPhase::Middle);
        EXPECT_EQ(Days().NumWorkTasksCompleted(), 0);
    }
    EXPECT_EQ(seen.size(), 2u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Days().NextMinigame(&focus), coffee.get());  // the only one repeats
}

TEST_F(DayTest, TheGroupsFlagsChooseTheVariantOfEachList) {
    JoinGroup(false);
    // Each letter is a different uuid, so a pointer match shows which list was read.
    const Template a = Make("A"), b = Make("B"), c = Make("C"), d = Make("D");
    Days().dayStartMinigames = {a};
    Days().dayStartMinigames2 = {b};
    Days().dayStartMinigames3 = {c};
    Days().workMinigames = {a};
    Days().workMinigames2 = {b};
    Days().workMinigames3 = {c};
    Days().needMinigames = {a};
    Days().needMinigames2 = {b};
    Days().needMinigames3 = {d};
    struct Case {
        bool i1, i2, i3, select;
        const MinigameTemplate *start, *work, *need;
    };
    // In these rows characterSelect alone picks the third wake-up list, whatever the other flags
    // say. The third work list appears with improvements 1 and 2 together, the third chore list
    // with 1 and 3 together; improvements 1 by itself gives the second of each.
    const Case cases[] = {
        {false, false, false, false, a.get(), a.get(), a.get()},
        {true, false, false, false, b.get(), b.get(), b.get()},
        {true, true, false, false, b.get(), c.get(), b.get()},
        {true, false, true, false, b.get(), b.get(), d.get()},
        {false, false, false, true, c.get(), a.get(), a.get()},
        {true, true, true, true, c.get(), c.get(), d.get()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.i1) + std::to_string(k.i2) + std::to_string(k.i3) + std::to_string(k.select));
        // The flags change under a living day system without a restart, which shows that the lists
        // are chosen at each call and not kept from creation.
        ABVariables& flags = Testing::CurrentGroupFlags();
        flags.choresImprovements1 = k.i1;
        flags.choresImprovements2 = k.i2;
        flags.choresImprovements3 = k.i3;
        flags.characterSelect = k.select;
        EXPECT_EQ(Days().DayStartMinigames().front().get(), k.start);
        EXPECT_EQ(Days().WorkMinigames().front().get(), k.work);
        EXPECT_EQ(Days().NeedMinigames().front().get(), k.need);
        EXPECT_EQ(Days().IsNeedMinigame(k.need->GetData()), true);
        // A work minigame counts as a chore just when the same template is in the current chore
        // list: in the first row both are A, in the third work is C and the chore B.
        EXPECT_EQ(Days().IsNeedMinigame(k.work->GetData()), k.work == k.need);
    }
}

TEST_F(DayTest, TheListsAreFilledFromTheAuthoredNamesOfBuiltMinigames) {
    const MinigameTemplates built = {Make("Coffee", &focus), Make("Calls", nullptr, true), Make("Alarm")};
    DayListsData lists;
    lists.numWorkTasksPerDay = 2;
    lists.dayStartMinigames = {"Alarm"};
    lists.workMinigames = {"Calls", "Stamping"};  // no code for the second in this build
    lists.needMinigames = {"Coffee"};
    lists.goToBedMinigames = {"Alarm"};
    // Names are looked up among the built templates, whose order differs from the lists, so a
    // match by position would fail the checks below.
    Days().UseLists(lists, built);
    EXPECT_EQ(Days().numWorkTasksPerDay, 2);
    // The comparison is between shared pointers, so the lists must hold the built templates
    // themselves and not copies.
    EXPECT_EQ(Days().dayStartMinigames, MinigameTemplates{built[2]});
    EXPECT_EQ(Days().workMinigames, MinigameTemplates{built[1]});
    EXPECT_EQ(Days().needMinigames, MinigameTemplates{built[0]});
    EXPECT_TRUE(Days().workMinigames2.empty());
    // With a single bedtime entry the random choice has one possible result.
    EXPECT_EQ(Days().RandomGoToBedMinigame(), built[2].get());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"Stamping\""));
}

}  // namespace
