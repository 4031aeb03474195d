// The chores mode's day checklist, built by its view: its lines for the day's plan, a day resumed
// after a restart, ticking as tasks finish, and a new day.
#include "ui/checklist_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/checklist_view.h"
#include "content/scenes.h"
#include "data/save_load_manager.h"
#include "minigames/framework/minigame.h"
#include "needs/day_system.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/text.h"
#include "support/game_instances.h"
#include "support/group_flags.h"
#include "ui/checklist_entry_ui.h"

using namespace Platform;
using namespace Velmora;

namespace {

// Adds nothing to Minigame; the tests need just a component that can carry a definition.
class StubMinigame : public Minigame {};

// The uuid is derived from the name, so "Typing" gets "Typing-uuid" and templates with different
// names stay distinct.
std::shared_ptr<const MinigameTemplate> Work(const std::string& name) {
    MinigameDefinition d;
    d.minigameName = name;
    d.uuid = name + "-uuid";
    d.workTask = true;
    return std::make_shared<MinigameTemplate>(name, d, nullptr);
}

// A test that resumes a saved day writes the phase, the plan and the count into Store() first and
// calls Start() after, because the checklist is built from whatever the day holds at that moment.
class ChecklistTest : public ::testing::Test {
protected:
    // InterfaceSystems takes the app's engine, so the app has to exist first. The chores mode is
    // switched on here, and a test that wants the other mode must switch it back before Start().
    ChecklistTest() {
        Log::SetEcho(false);
        app = std::make_unique<HeadlessApp>();
        Velmora::Testing::CreatePersistentInstances();
        Velmora::Testing::SetGameMode(true);
        ui = std::make_unique<InterfaceSystems>(app->GetEngine());
    }
    // Takes things down in reverse: the interface systems go before the app whose engine they were
    // given. The mode is switched off so that it does not carry over into the next test.
    ~ChecklistTest() override {
        Velmora::Testing::SetGameMode(false);
        ui.reset();
        app.reset();
    }

    // The day system with three planned tasks out of four, then the checklist on a canvas.
    void Start() {
        Content::BuildGameManager();
        app->Step();
        days = &DaySystem::Instance();
        // A number in GENERATED_TASKS is an index into this list: "2,0,3," plans Calls, Typing,
        // Email.
        days->workMinigames = {Work("Typing"), Work("Filing"), Work("Calls"), Work("Email")};
        days->needMinigames = {Work("Shower")};
        // Whichever variant the test's group reads, it reads these.
        days->workMinigames2 = days->workMinigames3 = days->workMinigames;
        days->needMinigames2 = days->needMinigames3 = days->needMinigames;
        // Three tasks give five lines, since Begin Day and Go To Bed frame them.
        days->numWorkTasksPerDay = 3;
        canvas = &GameObject::CreateWith<RectTransform>("ChoresCanvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        checklist = &Content::BuildChecklist(canvas->transform());
        // Lets the new checklist start up before a test reads its lines.
        app->Step(2);
    }
    KeyValueStore& Store() { return app->GetEngine().Store(); }
    // at() throws on an index past the end, so a missing line fails the test instead of reading
    // outside the list.
    ChecklistEntryUI& Entry(size_t i) { return *checklist->entries.at(i); }
    // The flags come in list order, Begin Day first and Go To Bed last, so one comparison covers
    // the progress of the whole day.
    std::vector<bool> Completed() {
        std::vector<bool> done;
        for (const auto& e : checklist->entries) done.push_back(e->isCompleted);
        return done;
    }
    // A minigame copy with the template's definition, as the chores mode reports a finished one.
    Minigame& Played(const std::shared_ptr<const MinigameTemplate>& t) {
        GameObject& object = GameObject::Create(t->Name().c_str());
        Minigame& m = object.AddComponent<StubMinigame>();
        m.SetDefinition(t->GetData());
        return m;
    }

    std::unique_ptr<HeadlessApp> app;
    std::unique_ptr<InterfaceSystems> ui;
    // These three stay null until Start() sets them. They point at objects living in the app and
    // are not freed here.
    DaySystem* days = nullptr;
    GameObject* canvas = nullptr;
    ChecklistUI* checklist = nullptr;
};

TEST_F(ChecklistTest, AMorningListsBeginDayThePlannedTasksAndGoToBed) {
    Store().SetString(SaveLoadManager::GENERATED_TASKS, "2,0,3,");
    Start();
    ASSERT_EQ(checklist->entries.size(), 5u);
    const std::vector<std::string> titles = {"Begin Day", "Calls", "Typing", "Email", "Go To Bed"};
    for (size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(Entry(i).View().titleText->GetText(), titles[i]) << i;
        EXPECT_FALSE(Entry(i).View().checkmarkImage->gameObject().ActiveSelf()) << i;
    }
    EXPECT_TRUE(Entry(0).isActiveTask);
    EXPECT_EQ(Completed(), std::vector<bool>(5, false));
    EXPECT_EQ(checklist->View().checklistContainer->ChildCount(), 2 + 5) << "the card's face and shadow, five lines";
}

// Begin Day counts as done once the day is in its middle, so two finished tasks tick three lines.
// Index 3, the third task, is then the current one and index 4 is the bed.
TEST_F(ChecklistTest, ARestartInTheMiddleOfTheDayTicksWhatWasDoneAndPulsesTheNext) {
    Store().SetString(SaveLoadManager::GENERATED_TASKS, "0,1,2,");
    Store().SetInt(SaveLoadManager::CURRENT_DAY_PHASE, static_cast<int32_t>(DayPhase::Middle));
    Store().SetInt(SaveLoadManager::WORKTASKS_COMPLETED, 2);
    Start();
    ASSERT_EQ(checklist->entries.size(), 5u);
    EXPECT_EQ(Completed(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(Entry(3).isActiveTask);
    EXPECT_FALSE(Entry(4).isActiveTask);

    // The current line pulses between 1 and 1.1; a done one sits still at 1.
    float smallest = 2.0f, largest = 0.0f;
    // The starting values 2 and 0 lie outside the pulse's range, so the first frame replaces both.
    // Sixty frames must then come close to both ends of the swing.
    for (int frame = 0; frame < 60; ++frame) {
        app->Step();
        const float s = Entry(3).transform().LocalScale().x;
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
        // The expected scale is worked out from the game time alone, so it has to be read after
        // the step and before the next one.
        EXPECT_FLOAT_EQ(s, ChecklistEntryUI::PulseAt(Time::GameTime()));
    }
    EXPECT_LT(smallest, 1.02f);
    EXPECT_GT(largest, 1.08f);
    EXPECT_EQ(Entry(1).transform().LocalScale().x, 1.0f);
    // A second after ticking, the tick has settled and the line wears the done colour.
    EXPECT_NEAR(Entry(2).View().checkmarkImage->transform().Parent()->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(Entry(2).View().bgImage->GetColor(), Entry(2).doneColor);
    EXPECT_EQ(Entry(3).View().bgImage->GetColor(), Entry(3).defaultColor);
}

// One finished task in the middle of the day leaves index 2 as the current line, the one both
// completions below are aimed at.
TEST_F(ChecklistTest, AFinishedTaskTicksItsLineButNotWhileTheListIsHidden) {
    Store().SetString(SaveLoadManager::GENERATED_TASKS, "0,1,2,");
    Store().SetInt(SaveLoadManager::CURRENT_DAY_PHASE, static_cast<int32_t>(DayPhase::Middle));
    Store().SetInt(SaveLoadManager::WORKTASKS_COMPLETED, 1);
    Start();
    ASSERT_EQ(Completed(), (std::vector<bool>{true, true, false, false, false}));

    // A chore moves nothing on.
    checklist->HandleTaskComplete(Played(days->needMinigames.front()));
    EXPECT_EQ(Completed(), (std::vector<bool>{true, true, false, false, false}));

    // The day has started a second task; the list is off screen as it ends.
    Store().SetInt(SaveLoadManager::WORKTASKS_COMPLETED, 2);
    // The count was changed in the store behind the day system's back, so it has to load again
    // before the checklist asks it.
    days->LoadData();
    canvas->SetActive(false);
    checklist->HandleTaskComplete(Played(days->workMinigames[1]));
    EXPECT_FALSE(Entry(2).isCompleted);
    EXPECT_FALSE(Entry(2).View().checkmarkImage->gameObject().ActiveSelf());

    canvas->SetActive(true);
    // The same completion is reported again, now with the list visible. It ticks the line, so the
    // report ignored earlier has not used it up.
    checklist->HandleTaskComplete(Played(days->workMinigames[1]));
    EXPECT_TRUE(Entry(2).isCompleted);
    EXPECT_TRUE(Entry(2).View().checkmarkImage->gameObject().ActiveSelf());
    EXPECT_TRUE(Entry(3).isActiveTask);
    app->Step();
    EXPECT_GT(Entry(2).View().checkmarkImage->transform().Parent()->LocalScale().x, 1.5f) << "pops from twice its size";
}

// At the day's end Begin Day and all three tasks are ticked, four lines, and just Go To Bed is
// open.
TEST_F(ChecklistTest, ANewDayStartsTheListOverWithTheNewPlan) {
    Store().SetString(SaveLoadManager::GENERATED_TASKS, "0,1,2,");
    Store().SetInt(SaveLoadManager::CURRENT_DAY_PHASE, static_cast<int32_t>(DayPhase::End));
    Store().SetInt(SaveLoadManager::WORKTASKS_COMPLETED, 3);
    Start();
    ASSERT_EQ(Completed(), (std::vector<bool>{true, true, true, true, false}));

    Store().SetString(SaveLoadManager::GENERATED_TASKS, "3,2,1,");
    Store().SetInt(SaveLoadManager::CURRENT_DAY_PHASE, static_cast<int32_t>(DayPhase::NewDay));
    Store().SetInt(SaveLoadManager::WORKTASKS_COMPLETED, 0);
    days->LoadData();
    // Typing, index 0, is not in the new plan "3,2,1,". The report still makes the list start
    // over, with Email, Calls and Filing as its tasks.
    checklist->HandleTaskComplete(Played(days->workMinigames[0]));
    EXPECT_EQ(Completed(), std::vector<bool>(5, false));
    EXPECT_EQ(checklist->curEntry, 0);
    EXPECT_TRUE(Entry(0).isActiveTask);
    const std::vector<std::string> titles = {"Begin Day", "Email", "Calls", "Filing", "Go To Bed"};
    for (size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(Entry(i).View().titleText->GetText(), titles[i]) << i;
        EXPECT_EQ(Entry(i).View().bgImage->GetColor(), Entry(i).defaultColor) << i;
        EXPECT_FALSE(Entry(i).View().checkmarkImage->gameObject().ActiveSelf()) << i;
    }
}

TEST_F(ChecklistTest, TheIdleModeHasNoChecklist) {
    // Undoes the constructor's choice before Start(), so the checklist first wakes with the mode
    // off: it hides itself, makes no lines and subscribes to nothing.
    Velmora::Testing::SetGameMode(false);
    Start();
    EXPECT_FALSE(checklist->gameObject().ActiveSelf());
    EXPECT_TRUE(checklist->entries.empty());
    EXPECT_FALSE(checklist->subscribedToEvent);
}

}  // namespace
