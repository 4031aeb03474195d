// The idle screen's needs panel, built by its view on a phone-sized canvas and tapped through the input
// script: the row, the warnings, the tooltips and the minigame each tap launches.
#include "ui/needs_ui_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "content/needs_panel_view.h"
#include "content/scenes.h"
#include "progression/ab_manager.h"
#include "data/economy_data.h"
#include "core/game_manager.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/win_lose_ui.h"
#include "needs/day_system.h"
#include "needs/need_resource.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/text.h"
#include "ui/need_ui_element.h"
#include "ui/task_element_ui.h"
#include "kit/icon_glyphs.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

// The need slots are direct children of this object, which lets the helpers find an entry by name
// and count the entries.
constexpr const char* PANEL = "IdleCanvas/NeedsPanel";

// Adds no play of its own; the tests end it through FinishActiveMinigame.
class StubMinigame : public Minigame {};

// Returns the game data's own record, not a copy, because the elements compare needs by address.
// The check is an EXPECT since ASSERT macros cannot be used in a function that returns a value.
const NeedResourceData& Need(const char* name) {
    const NeedResourceData* need = GameData().needs.Find(name);
    EXPECT_NE(need, nullptr) << name;
    return *need;
}

// A null need leaves the definition without a positive effect, which is how a work minigame is
// made. The uuid comes from the name, so minigames that must be told apart need different names.
std::shared_ptr<const MinigameTemplate> Restoring(const std::string& name, const NeedResourceData* need) {
    MinigameDefinition d;
    d.minigameName = name;
    d.uuid = name + "-uuid";
    d.defaultData.dataEnabled = true;
    if (need != nullptr) d.defaultData.positiveResourceEffects = {{need, 1.0f}};
    return std::make_shared<MinigameTemplate>(name, d, [](GameObject& root, const MinigameDefinition& data) {
        root.AddComponent<StubMinigame>().SetDefinition(data);
    });
}

// Put together from the prefix instead of calling PrevMinigameKey, so the tests also pin the form
// of the stored key.
std::string PrevKey(const char* need) {
    return std::string(SaveLoadManager::PREV_MINIGAME_PREFIX) + need;
}

// Each test calls Start before anything else, since manager, needs and handler are null until
// then.
class NeedsPanelTest : public ::testing::Test {
protected:
    NeedsPanelTest() {
        Log::SetEcho(false);
        // Emptied so that a later Contains finds only messages of the current test.
        Log::Clear();
        app = std::make_unique<HeadlessApp>();
        Velmora::Testing::CreatePersistentInstances();
        ui = std::make_unique<InterfaceSystems>(app->GetEngine());
    }
    // The flags are put back while the app still exists, and the interface systems go before the
    // app whose engine they were built on.
    ~NeedsPanelTest() override {
        SetFlags(false);
        ui.reset();
        app.reset();
    }

    // Sets the variables of the current group, whichever it is, so the outcome does not depend on
    // the group. With choresMode off, the elements listen to TaskElementUI for blocked work.
    static void SetFlags(bool singleNeed) {
        ABVariables& vars = ABManager::Instance().allGroups[ABManager::CurrentABGroup()];
        vars.choresMode = false;
        vars.singleNeedSetup = singleNeed;
        vars.slowerNeedUnlocks = false;
        vars.choresImprovements1 = false;
    }

    // The managers at this level, then the panel, then the frames its row waits for.
    void Start(int level, bool singleNeed = false) {
        // Set before anything is built, because the row reads singleNeedSetup while it is built
        // and each element reads choresMode when it is enabled.
        SetFlags(singleNeed);
        manager = &Content::BuildGameManager();
        app->Step();
        needs = manager->Needs();
        while (PlayerStats::Instance().CurrentLevel() < level) PlayerStats::Instance().LevelUp();
        // Only the test moves the needs.
        needs->SetPaused(true);
        GameObject& canvas = GameObject::CreateWith<RectTransform>("IdleCanvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        // Built after the level-ups, so the first row already has the final set of needs and
        // HandleLevelUp plays no part in it.
        handler = &Content::BuildNeedsPanel(canvas.transform());
        // The handler waits one frame before it builds; the others let the new entries settle.
        app->Step(3);
    }

    // Gives null when the need has no slot, which tests use to check which needs are in the row.
    static GameObject* Entry(const char* need) {
        return GameObject::FindByPath(std::string(PANEL) + "/" + need);
    }
    // Looks the element up on each call. A rebuild replaces the entries, so a reference taken
    // before one must not be used after it.
    static NeedUIElement& Element(const char* need) {
        GameObject* entry = Entry(need);
        EXPECT_NE(entry, nullptr) << need;
        return *entry->GetComponentInChildren<NeedUIElement>(true);
    }
    // Slots waiting to be destroyed may still be counted, so a test steps a frame after a rebuild
    // before it relies on this.
    static int EntryCount() { return GameObject::FindByPath(PANEL)->transform().ChildCount(); }
    // Aims at the entry's body and not at the slot, which is larger or smaller as the row's layout
    // decides.
    static Vector2 CentreOf(const char* need) {
        auto& body = static_cast<RectTransform&>(Entry(need)->Find(Content::NEED_ENTRY_BODY)->transform());
        return body.WorldRect().Center();
    }
    void Tap(const char* need) {
        app->Script().Tap(CentreOf(need));
        app->Step(2);
    }
    // Sets the need and tells the panel, as a minigame's reward does.
    void SetNeed(const char* name, float fraction) {
        // SetValue alone does not tell the panel. The zero change that follows raises the event,
        // and the last check confirms that it left the value where it was put. A failed ASSERT
        // here ends only this helper, not the test.
        NeedResource* need = needs->GetNeed(Need(name));
        ASSERT_NE(need, nullptr) << name;
        need->SetValue(fraction * need->GetMaxValue());
        needs->ModifyNeedValue(Need(name), 0.0f, true);
        ASSERT_NEAR(need->GetNormalizedValue(), fraction, 1e-6f);
    }
    // Raises the dismissal event by hand, since no win screen is tapped here. The handler advances
    // today's need on that event, and the step afterwards lets replaced entries go.
    void FinishActiveMinigame() {
        Minigame* game = manager->activeMiniGame.Get();
        ASSERT_NE(game, nullptr);
        game->OnMinigameComplete(false);
        WinLoseUI::OnWinScreenDismissed(game);
        app->Step();
    }
    KeyValueStore& Store() { return app->GetEngine().Store(); }

    std::unique_ptr<HeadlessApp> app;
    std::unique_ptr<InterfaceSystems> ui;
    GameManager* manager = nullptr;
    NeedsManager* needs = nullptr;
    NeedsUIHandler* handler = nullptr;
};

TEST_F(NeedsPanelTest, TheRowShowsEveryUnlockedNeedWithItsNameIconAndPercent) {
    Start(4);
    const std::vector<const NeedResourceData*>& unlocked = manager->GetUnlockedNeeds();
    // An ASSERT, because the loop below indexes three entries.
    ASSERT_EQ(unlocked.size(), 3u);
    ASSERT_EQ(EntryCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const NeedResourceData& need = *unlocked[static_cast<size_t>(i)];
        SCOPED_TRACE(need.name);
        GameObject* entry = Entry(need.name.c_str());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->transform().GetSiblingIndex(), i) << "in the game manager's order";
        NeedUIElement& element = Element(need.name.c_str());
        EXPECT_EQ(element.RowIndex(), i);
        // The saved-game key, shown as a word.
        std::string shown = need.name;
        shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
        EXPECT_EQ(element.View().needName->GetText(), shown);
        EXPECT_EQ(element.View().icon->GetText(), IconGlyph(need.icon));
        EXPECT_FALSE(element.View().icon->GetText().empty());
        EXPECT_EQ(element.View().percentText->GetText(), "100%");
        // The needs are full, so no warning colour covers the need's own colour.
        EXPECT_EQ(element.View().fill->GetColor(), Content::NeedColor(need));
    }
    // The drawn fill follows the value and the percent reads it.
    SetNeed("health", 0.5f);
    // Each frame closes a share of 5 times the frame time of the remaining gap. After three
    // seconds the gap of 0.5 has shrunk to about 0.5 * e^-15, or 0.00000015, far inside the
    // tolerance below.
    app->RunSeconds(3.0);
    EXPECT_NEAR(Element("health").DrawnFill(), 0.5f, 1e-4f);
    EXPECT_EQ(Element("health").View().percentText->GetText(), "50%");
    // Compared exactly, because the change fill is given the value itself while the drawn fill
    // only approaches it.
    EXPECT_EQ(Element("health").View().fillChange->FillAmount(), 0.5f);
}

// CheckLowAmount starts a warning strictly below LOW_FRACTION and HandleNeedModified ends one
// strictly above it, so at 0.5 the element keeps whichever state it had.
TEST_F(NeedsPanelTest, ANeedAtExactlyHalfNeitherStartsNorClearsAWarning) {
    Start(1);
    NeedUIElement& focus = Element("focus");
    SetNeed("focus", 0.5f);
    ASSERT_EQ(needs->GetNeed(Need("focus"))->GetNormalizedValue(), 0.5f) << "exactly half";
    // Update checks for a low value on every idle frame while no warning is on, so a second gives
    // it many chances to start one wrongly.
    app->RunSeconds(1.0);
    EXPECT_FALSE(focus.isInteractive) << "exactly half is not low";
    EXPECT_FALSE(focus.View().outlineAnim->Enabled());

    SetNeed("focus", 0.49f);
    // The change event can only end a warning; starting one is left to Update, hence the frame.
    app->Step();
    EXPECT_TRUE(focus.isInteractive);
    EXPECT_TRUE(focus.View().outlineAnim->Enabled());
    EXPECT_EQ(focus.View().fill->GetColor(), focus.redWarningColor);
    EXPECT_EQ(focus.View().bg->GetColor(), focus.bgWarningColor);
    EXPECT_EQ(focus.View().outline->GetColor(), Color::White());

    SetNeed("focus", 0.5f);
    app->Step();
    EXPECT_TRUE(focus.isInteractive) << "exactly half does not clear it either";

    SetNeed("focus", 0.51f);
    // The event has already ended the warning; this frame shows that Update does not start it
    // again.
    app->Step();
    EXPECT_FALSE(focus.isInteractive);
    EXPECT_FALSE(focus.View().outlineAnim->Enabled());
    // Compared with the member and not a fixed colour, since Init may have replaced it with the
    // need's own.
    EXPECT_EQ(focus.View().fill->GetColor(), focus.defaultFillColor);
    EXPECT_EQ(focus.View().bg->GetColor(), focus.defaultBGColor);
    // The pulse may be stopped in the middle of a spring, so StopWarning has to put the size back.
    EXPECT_EQ(focus.View().container->LocalScale(), Vector3::One());
}

TEST_F(NeedsPanelTest, WarningsPulseInTurnAlongTheRow) {
    Start(4);
    const std::vector<const char*> row = {"focus", "health", "hygiene"};
    // All three fall before the next frame, so their start times differ only by row index / 5: 0,
    // 0.2 and 0.4 seconds.
    for (const char* name : row) SetNeed(name, 0.2f);
    // The frame at which each body first leaves its resting size.
    std::vector<int> firstBeat(row.size(), -1);
    for (int frame = 0; frame < 60; ++frame) {
        app->Step();
        for (size_t i = 0; i < row.size(); ++i) {
            // An exact comparison works because nothing but the pulse moves the body's scale away
            // from 1 here.
            if (firstBeat[i] < 0 && Element(row[i]).View().container->LocalScale().x != 1.0f)
                firstBeat[i] = frame;
        }
    }
    // Each entry waits a fifth of a second more than the one before it.
    const int fifth = static_cast<int>(0.2f / app->FrameTime() + 0.5f);
    // A value of -1 would mean that the first body never moved within the 60 frames.
    ASSERT_GE(firstBeat[0], 0);
    // Update steps the pulse before it checks for a low value, so the warning starts in frame 0
    // and the body first moves in frame 1.
    EXPECT_LE(firstBeat[0], 2) << "the first entry beats at once";
    EXPECT_NEAR(firstBeat[1] - firstBeat[0], fifth, 1);
    EXPECT_NEAR(firstBeat[2] - firstBeat[1], fifth, 1);
    // The ring is red and fades as it grows.
    const Color ring = Element("focus").View().outlineAnim->GetColor();
    EXPECT_EQ(ring.g, 0.0f);
    EXPECT_EQ(ring.b, 0.0f);
    // StepPulse gives red and alpha the same value, 1 - a, so they stay equal at any moment of the
    // beat.
    EXPECT_EQ(ring.r, ring.a);
    // The ring starts each beat at 0.75 and grows from there, so no moment of the beat can fall
    // below it.
    EXPECT_GE(Element("focus").View().outlineAnim->transform().LocalScale().x, 0.75f);
}

TEST_F(NeedsPanelTest, TappingAFullNeedShowsItsTooltipAndLaunchesNothing) {
    Start(1);
    // A minigame that restores the need is on offer, so the absence of a launch comes from the
    // full value and not from an empty list.
    manager->minigames.push_back(Restoring("Coffee", &Need("focus")));
    std::vector<std::string> tapped;
    Subscription heard =
        NeedsUIHandler::OnNeedTapped.Subscribe([&](const NeedResourceData& n) { tapped.push_back(n.name); });
    NeedUIElement& focus = Element("focus");
    SetNeed("focus", 1.0f);
    // Tap shows the tooltip from 1.0 upwards, and a value just short of it would launch instead.
    ASSERT_EQ(needs->GetNeed(Need("focus"))->GetNormalizedValue(), 1.0f) << "exactly full";

    Tap("focus");
    EXPECT_TRUE(focus.TooltipShown());
    EXPECT_EQ(focus.View().needFullText->GetText(), Need("focus").needFullText);
    EXPECT_EQ(manager->CurrentGameState(), GameState::IdleTask);
    EXPECT_EQ(manager->activeMiniGame, nullptr);
    // The element answers a tap on a full need itself and never runs its click action, so the
    // handler raises no event.
    EXPECT_TRUE(tapped.empty());
    app->RunSeconds(0.5);
    EXPECT_GT(focus.View().needFullToolTip->LocalScale().x, 0.5f) << "grown in";
    // Two seconds have now passed since the tap, more than the one second of growing and the half
    // second of shrinking.
    app->RunSeconds(1.5);
    EXPECT_FALSE(focus.TooltipShown()) << "gone after a second and a half";

    // A task that a low need blocks says so on the need.
    TaskElementUI::OnTaskUpgradeAttempted(Need("focus"));
    // The need is still full here. HandleWorkAttempted does not look at the value; the event alone
    // selects the empty text.
    app->Step();
    EXPECT_TRUE(focus.TooltipShown());
    EXPECT_EQ(focus.View().needFullText->GetText(), Need("focus").needEmptyText);
}

TEST_F(NeedsPanelTest, ATapLaunchesARestoringMinigameButNotThePreviousOne) {
    Start(4);
    manager->minigames.push_back(Restoring("Coffee", &Need("focus")));
    // Placed between the two focus minigames so that the candidates are 0 and 2. A mix-up between
    // a position among the choices and an index in the manager's list would then show.
    manager->minigames.push_back(Restoring("Workout", &Need("health")));
    manager->minigames.push_back(Restoring("Nap", &Need("focus")));
    std::vector<std::string> tapped;
    Subscription heard =
        NeedsUIHandler::OnNeedTapped.Subscribe([&](const NeedResourceData& n) { tapped.push_back(n.name); });
    // Stands for an earlier visit, which leaves only one candidate and makes the random draw
    // predictable.
    Store().SetInt(PrevKey("focus"), 0);
    SetNeed("focus", 0.3f);
    app->Step();
    ASSERT_TRUE(Element("focus").isInteractive);

    // Of Coffee (0) and Nap (2), Coffee was the last one: Nap it is, and then Coffee again.
    for (const int expected : {2, 0, 2}) {
        SCOPED_TRACE(expected);
        // Cleared every round, so the message found below belongs to this round's tap.
        Log::Clear();
        Tap("focus");
        ASSERT_NE(manager->activeMiniGame, nullptr);
        EXPECT_EQ(manager->activeMiniGame->minigameName,
                  manager->minigames[expected]->GetData().minigameName);
        EXPECT_EQ(Store().GetInt(PrevKey("focus"), -1), expected);
        EXPECT_TRUE(Log::Contains("List of 2 minigames!"));
        // The need is still low, but Update looks for low values only in the idle state, so the
        // warning stays off during the minigame.
        EXPECT_FALSE(Element("focus").isInteractive) << "a launching tap ends the warning";
        // Returns the game to the idle state, without which the next round's tap would launch
        // nothing.
        FinishActiveMinigame();
    }
    EXPECT_EQ(tapped, (std::vector<std::string>{"focus", "focus", "focus"}));
}

TEST_F(NeedsPanelTest, TheOnlyRestoringMinigameLaunchesEvenWhenItWasThePreviousOne) {
    Start(4);
    manager->minigames.push_back(Restoring("Workout", &Need("health")));
    manager->minigames.push_back(Restoring("Coffee", &Need("focus")));
    // The previous minigame is index 1, the only one for this need; removing it would empty the
    // choices.
    Store().SetInt(PrevKey("focus"), 1);
    // 0.6 is neither low nor full, so this also shows that a launch does not depend on a warning.
    SetNeed("focus", 0.6f);
    Tap("focus");
    ASSERT_NE(manager->activeMiniGame, nullptr);
    EXPECT_EQ(manager->activeMiniGame->minigameName, "Coffee");
    EXPECT_TRUE(Log::Contains("List of 1 minigames!"));
    EXPECT_EQ(Store().GetInt(PrevKey("focus"), -1), 1);
}

TEST_F(NeedsPanelTest, ANeedNoMinigameRestoresIsLoggedAndLaunchesNothing) {
    Start(4);
    // The manager's list is not empty; it only lacks a minigame for hygiene.
    manager->minigames.push_back(Restoring("Coffee", &Need("focus")));
    SetNeed("hygiene", 0.3f);
    Tap("hygiene");
    EXPECT_EQ(manager->activeMiniGame, nullptr);
    EXPECT_TRUE(Log::Contains("List of 0 minigames!"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "hygiene"));
    // The handler returns before it writes the key, so a failed tap leaves no previous minigame
    // behind.
    EXPECT_FALSE(Store().HasKey(PrevKey("hygiene")));
}

TEST_F(NeedsPanelTest, DuringAMinigameTheRowIsInvisibleAndIgnoresTaps) {
    Start(4);
    manager->minigames.push_back(Restoring("Coffee", &Need("focus")));
    manager->minigames.push_back(Restoring("Workout", &Need("health")));
    SetNeed("health", 0.3f);
    // Gives the low need time to start its warning, whose ring is checked below.
    app->RunSeconds(1.0);
    ASSERT_EQ(needs->GetNeed(Need("focus"))->GetNormalizedValue(), 1.0f)
        << "a tap on it would show its tooltip";
    // Started directly and not by a tap, because a tap on health would have ended its warning.
    manager->GoToMinigame(0);
    ASSERT_EQ(manager->CurrentGameState(), GameState::ActiveTask);
    std::vector<std::string> tapped;
    Subscription heard =
        NeedsUIHandler::OnNeedTapped.Subscribe([&](const NeedResourceData& n) { tapped.push_back(n.name); });
    CanvasGroup& group = *handler->View().needsGroup;
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.blocksRaycasts);
    // The object is switched off while the warning itself goes on, which lets the ring return
    // after the minigame.
    EXPECT_FALSE(Element("health").View().outlineAnim->gameObject().ActiveSelf())
        << "the warning ring is hidden";

    Log::Clear();
    Tap("health");
    // Tap in the element shows a full need's tooltip in any game state, so a missing tooltip
    // proves that the press was stopped by the group.
    Tap("focus");
    EXPECT_TRUE(tapped.empty());
    EXPECT_FALSE(Element("focus").TooltipShown());
    EXPECT_FALSE(Log::Contains("Already in an active minigame!!")) << "the taps never reached the panel";

    FinishActiveMinigame();
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_TRUE(Element("health").View().outlineAnim->gameObject().ActiveSelf())
        << "the ring is back for the low need";
    Tap("health");
    // Exactly one entry: the taps made during the minigame were dropped, not delivered late.
    EXPECT_EQ(tapped, std::vector<std::string>{"health"});
}

TEST_F(NeedsPanelTest, ANeedThatFallsLowAfterAMinigameWarnsWithItsRing) {
    Start(1);
    manager->minigames.push_back(Restoring("Coffee", &Need("focus")));
    for (int round = 0; round < 2; ++round) {
        // High enough that no warning is running when the minigame starts, so the ring cannot come
        // back merely as part of an old one.
        SetNeed("focus", 0.9f);
        manager->GoToMinigame(0);
        FinishActiveMinigame();
        SetNeed("focus", 0.2f);
        app->Step(2);
        NeedUIElement& focus = Element("focus");
        EXPECT_TRUE(focus.isInteractive) << "round " << round;
        EXPECT_TRUE(focus.View().outlineAnim->Enabled()) << "round " << round;
        // The ring needs both its image enabled by the warning and its object active again after
        // the minigame; either one alone would leave it unseen.
        EXPECT_TRUE(focus.View().outlineAnim->gameObject().ActiveInHierarchy()) << "round " << round;
    }
}

TEST_F(NeedsPanelTest, SingleNeedSetupMovesTodaysNeedOnAfterEachNeedChore) {
    Start(4, true);
    ASSERT_NE(DaySystem::Find(), nullptr);  // on the game manager's object, as in the main scene
    DaySystem& daySystem = DaySystem::Instance();
    // It restores hygiene although today's need starts as focus: the day moves on for any minigame
    // the day system counts as a need chore, whichever need it restores.
    const auto chore = Restoring("Shower", &Need("hygiene"));
    // Every variant, so the chore counts whatever the group's flags are.
    daySystem.needMinigames = daySystem.needMinigames2 = daySystem.needMinigames3 = {chore};
    manager->minigames.push_back(chore);
    manager->minigames.push_back(Restoring("Spreadsheet", nullptr));  // a work minigame
    // Nothing is stored yet, so the index falls back to 0.
    EXPECT_TRUE(Log::Contains("Loading curindex: 0"));
    ASSERT_EQ(manager->GetUnlockedNeeds().size(), 3u);

    const std::vector<const char*> order = {"focus", "health", "hygiene", "focus"};
    for (size_t step = 0; step < order.size(); ++step) {
        SCOPED_TRACE(step);
        // Lets the slot replaced at the end of the previous round disappear before the entries are
        // counted.
        app->Step();
        EXPECT_EQ(EntryCount(), 1);
        EXPECT_NE(Entry(order[step]), nullptr);
        EXPECT_EQ(handler->SingleNeed(), &Need(order[step]));
        // The steps 0, 1, 2, 3 expect the indices 0, 1, 2, 0, so the last one covers the wrap at
        // the end of the list.
        EXPECT_EQ(Store().GetInt(SaveLoadManager::TODAYS_NEED, 0), static_cast<int32_t>(step % 3));
        // A work minigame leaves today's need alone.
        manager->GoToMinigame(1);
        FinishActiveMinigame();
        EXPECT_EQ(handler->SingleNeed(), &Need(order[step]));
        // Stops with focus as today's need, which the check after the loop relies on.
        if (step + 1 == order.size()) break;
        manager->GoToMinigame(0);
        FinishActiveMinigame();
        EXPECT_TRUE(Log::Contains("Setting current need index to " + std::to_string((step + 1) % 3)));
    }

    // Without a day system nothing counts as a need chore.
    Destroy(daySystem);
    // The day system is gone only after a frame, and the handler must no longer find it when the
    // chore ends.
    app->Step();
    ASSERT_EQ(DaySystem::Find(), nullptr);
    manager->GoToMinigame(0);
    FinishActiveMinigame();
    EXPECT_EQ(handler->SingleNeed(), &Need("focus"));
}

TEST_F(NeedsPanelTest, ALevelUpRebuildsTheRowOnTheNewRecords) {
    Start(1);
    ASSERT_EQ(EntryCount(), 1);
    // Low on purpose: the old entry has an active warning while the records under it are replaced.
    SetNeed("focus", 0.4f);
    app->Step();
    PlayerStats::Instance().LevelUp();  // unlocks health; the needs manager makes new records
    // The old entry lives on for the rest of the frame and the next ones until the rebuild; every
    // frame it reads the record afresh (under the sanitizers a kept pointer would be caught here).
    app->Step(3);
    ASSERT_EQ(EntryCount(), 2);
    // The current records, taken after the rebuild; a pointer to an old record would fail the
    // range check below.
    const std::vector<NeedResource>& records = needs->GetNeedResources();
    for (const char* name : {"focus", "health"}) {
        SCOPED_TRACE(name);
        const NeedResource* live = Element(name).LiveNeed();
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live, needs->GetNeed(Need(name)));
        EXPECT_TRUE(live >= records.data() && live < records.data() + records.size());
        // A rebuilt element starts with its drawn fill at the value, so the percentage does not
        // climb from the 40% shown before.
        EXPECT_EQ(Element(name).View().percentText->GetText(), "100%") << "promotion refills the needs";
    }
    // And the rebuilt entry still reacts to its need.
    SetNeed("focus", 0.2f);
    app->Step();
    EXPECT_TRUE(Element("focus").isInteractive);
}

TEST_F(NeedsPanelTest, AnElementWithoutItsViewShowsNoNeedAndIgnoresPresses) {
    Start(1);
    // The template's own parts, less its percentage.
    NeedUIElementView parts = Element("focus").View();
    // A single missing part is enough for Bind to refuse the whole view.
    parts.percentText = nullptr;
    GameObject& spareObject = GameObject::CreateWith<RectTransform>("Spare");
    NeedUIElement& spare = spareObject.AddComponent<NeedUIElement>();
    EXPECT_FALSE(spare.Bind(parts));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NeedUIElement view: the part \"percentText\" is missing"));

    NeedResource* focus = needs->GetNeed(Need("focus"));
    ASSERT_NE(focus, nullptr);
    // Low, so a spare element that wrongly took the need would have a warning to show and a tap to
    // act on.
    focus->SetValue(0.2f * focus->GetMaxValue());
    spare.Init(focus, [] { ADD_FAILURE() << "an element that shows nothing launches nothing"; });
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NeedUIElement has no view"));
    EXPECT_FALSE(spareObject.ActiveSelf());
    // Init returns before it keeps the need, so LiveNeed gives null and the click below ends
    // there.
    EXPECT_EQ(spare.NeedData(), nullptr);
    PointerEventData press;
    spare.OnPointerDown(press);
    spare.OnPointerClick(press);
    // These parts still belong to the focus entry, so an overlay enabled here would appear on
    // another element.
    EXPECT_FALSE(parts.tapOverlay->Enabled()) << "the parts it was offered are not its own";
    EXPECT_FALSE(spare.TooltipShown());
}

TEST_F(NeedsPanelTest, PressingShowsTheOverlayUntilRelease) {
    Start(1);
    NeedUIElement& focus = Element("focus");
    app->Script().Hold(CentreOf("focus"), 10);
    // Three frames into a hold of ten, so the finger is still down; the ten that follow take it
    // past the release.
    app->Step(3);
    EXPECT_TRUE(focus.View().tapOverlay->Enabled());
    app->Step(10);
    EXPECT_FALSE(focus.View().tapOverlay->Enabled());
}

}  // namespace
