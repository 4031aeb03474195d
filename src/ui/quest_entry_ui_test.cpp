// One line of the quest list, built by its view: the count as the quest moves on, and the badge it
// turns into once done.
#include "ui/quest_entry_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/quest_panel_view.h"
#include "kit/ui_kit.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "quests/quest.h"
#include "quests/quest_system.h"

using namespace Platform;
using namespace Velmora;

namespace {

// Each test gets a fresh headless app with the quest templates registered and an empty canvas, so
// entries are spawned through the same template lookup the list's content uses, not assembled by
// hand.
class QuestEntryUITest : public ::testing::Test {
protected:
    QuestEntryUITest() {
        Log::SetEcho(false);
        app = std::make_unique<HeadlessApp>();
        Content::RegisterQuestTemplates();
        canvas = &Kit::ScreenCanvas("Canvas");
    }

    // Spawns an entry and runs Init on it, so it is already drawn and subscribed when returned.
    // The entry keeps a pointer to progress, which therefore has to outlive any later use of the
    // entry.
    QuestEntryUI& Entry(QuestProgress& progress) {
        GameObject& copy = Resources::Load(QuestEntryUI::TEMPLATE_NAME)->Spawn(canvas);
        QuestEntryUI* entry = copy.GetComponent<QuestEntryUI>();
        EXPECT_NE(entry, nullptr);
        entry->Init(progress);
        return *entry;
    }
    static std::string Shown(const QuestEntryUI& entry) { return entry.View().progressText->GetText(); }

    std::unique_ptr<HeadlessApp> app;
    Transform* canvas = nullptr;
};

TEST_F(QuestEntryUITest, CountsUpToItsTargetThenReadsDone) {
    struct Case {
        int target;
        int start;
        std::vector<std::string> afterEachTrigger;
    };
    // Each row needs target minus start triggers, and its last text is the badge. The row {4, 2}
    // opens at "2/4" with the fill at 0.5, reads "3/4" after one trigger and "DONE" after the
    // second.
    const Case cases[] = {
        {1, 0, {"DONE"}},
        {3, 0, {"1/3", "2/3", "DONE"}},
        {4, 2, {"3/4", "DONE"}},  // a saved count resumes where it was
    };
    for (const Case& c : cases) {
        Quest quest;
        quest.questName = "Quest to " + std::to_string(c.target);
        quest.triggerValue = c.target;
        QuestProgress progress(quest, c.start);
        QuestEntryUI& entry = Entry(progress);
        EXPECT_EQ(entry.View().titleText->GetText(), quest.questName);
        // Checked before any trigger, so it is Init's own drawing that has to show the starting
        // count.
        EXPECT_EQ(Shown(entry), std::to_string(c.start) + "/" + std::to_string(c.target));
        EXPECT_FLOAT_EQ(entry.View().fill->FillAmount(), static_cast<float>(c.start) / c.target);
        for (size_t i = 0; i < c.afterEachTrigger.size(); ++i) {
            progress.TriggerProgress();
            EXPECT_EQ(Shown(entry), c.afterEachTrigger[i]) << quest.questName << ", trigger " << i + 1;
        }
        EXPECT_TRUE(entry.ShowsDone());
        EXPECT_FLOAT_EQ(entry.View().fill->FillAmount(), 1.0f);
    }
}

TEST_F(QuestEntryUITest, ADoneQuestSwapsItsColoursIntoABadge) {
    Quest quest;
    quest.questName = "Play a minigame";
    // No triggerValue is set here; the "0/1" expected below relies on the quest's default target
    // of 1.
    QuestProgress progress(quest);
    QuestEntryUI& entry = Entry(progress);
    const QuestEntryUIView& v = entry.View();
    // Both colours are copied now because the swap overwrites them on the view.
    const Color accent = v.fill->GetColor();
    const Color background = v.bg->GetColor();
    // With equal colours the swap could not be told from no change at all.
    ASSERT_NE(accent, background);
    EXPECT_EQ(Shown(entry), "0/1");
    EXPECT_FALSE(entry.ShowsDone());

    progress.TriggerProgress();
    EXPECT_EQ(Shown(entry), QuestEntryUI::DONE_TEXT);
    EXPECT_EQ(v.bg->GetColor(), accent) << "the background takes the fill's colour";
    EXPECT_EQ(v.progressText->GetColor(), accent) << "DONE reads in the fill's former colour";
    EXPECT_EQ(v.fill->GetColor(), Color::White());
    EXPECT_EQ(v.titleText->GetColor(), Color::White());

    // Nothing moves it back: the quest no longer counts, and a late redraw keeps the badge.
    progress.TriggerProgress();
    // Called directly so that the entry's own done check is exercised even if the trigger above
    // raises no event.
    entry.UpdateInfo();
    EXPECT_EQ(Shown(entry), QuestEntryUI::DONE_TEXT);
    EXPECT_EQ(v.bg->GetColor(), accent);
}

TEST_F(QuestEntryUITest, ADestroyedEntryNoLongerListens) {
    Quest quest;
    quest.triggerValue = 2;
    QuestProgress progress(quest);
    QuestEntryUI& entry = Entry(progress);
    // Proves that Init subscribed; without this the zero below would also pass for an entry that
    // never listened.
    EXPECT_EQ(progress.OnTriggerUpdated.HandlerCount(), 1u);
    Destroy(entry.gameObject());
    // Destruction is only requested above; the frame carries it out and OnDestroy drops the
    // subscription.
    app->Step(1);
    EXPECT_EQ(progress.OnTriggerUpdated.HandlerCount(), 0u);
    progress.TriggerProgress();  // would reach a freed entry if it still listened
    EXPECT_EQ(progress.triggerCount, 1);
}

}  // namespace
