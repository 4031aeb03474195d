// The day's saved state as the checklist reads it: the phase, the started tasks and today's plan,
// with a plan that does not fit dropped and planned afresh.
#include "needs/day_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "data/save_load_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

using namespace Platform;
using namespace Velmora;

namespace {

std::shared_ptr<const MinigameTemplate> Work(int i) {
    MinigameDefinition d;
    d.minigameName = "Work" + std::to_string(i);
    d.uuid = d.minigameName + "-uuid";
    return std::make_shared<MinigameTemplate>(d.minigameName, d, nullptr);
}

TEST(DaySystemPlan, ASavedPlanIsRestoredOnlyWhenItFits) {
    struct Case {
        const char* saved;
        bool restored;
    };
    const Case cases[] = {
        {"3,0,5,", true},
        {"3,0,9,", false},   // no ninth work minigame
        {"3,0,", false},     // a task short
        {"3,0,5,1,", false}, // a task over
        {"3,x,0,5,", true},  // a piece that is no number is skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Log::SetEcho(false);
        HeadlessApp app;
        KeyValueStore& store = app.GetEngine().Store();
        store.SetString(SaveLoadManager::GENERATED_TASKS, c.saved);
        store.SetInt(SaveLoadManager::CURRENT_DAY_PHASE, 1);
        store.SetInt(SaveLoadManager::WORKTASKS_COMPLETED, 2);
        DaySystem& days = GameObject::Create("Days").AddComponent<DaySystem>();
        for (int i = 0; i < 7; ++i) days.workMinigames.push_back(Work(i));
        days.numWorkTasksPerDay = 3;
        days.LoadData();
        EXPECT_EQ(days.CurrentPhase(), DayPhase::Middle);
        EXPECT_EQ(days.NumWorkTasksCompleted(), 2);
        if (c.restored) {
            EXPECT_EQ(days.GetWorkTask(0), days.workMinigames[3].get());
            EXPECT_EQ(days.GetWorkTask(1), days.workMinigames[0].get());
            EXPECT_EQ(days.GetWorkTask(2), days.workMinigames[5].get());
        } else {
            // Planned afresh: three different minigames, and the new plan is saved.
            std::set<const MinigameTemplate*> picked;
            for (int i = 0; i < 3; ++i) picked.insert(days.GetWorkTask(i));
            EXPECT_EQ(picked.size(), 3u);
            EXPECT_EQ(picked.count(nullptr), 0u);
            EXPECT_NE(store.GetString(SaveLoadManager::GENERATED_TASKS), c.saved);
            EXPECT_TRUE(Log::Contains("Generating tasks!"));
        }
        EXPECT_EQ(days.GetWorkTask(3), nullptr);
    }
}

}  // namespace
