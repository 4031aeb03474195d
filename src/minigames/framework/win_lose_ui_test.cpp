/*
 * Plays results through the result screen on a headless game, from a minigame's end to the
 * dismissal, and checks what is shown, paid and reported. A typical case builds the scene, makes a
 * minigame with a chosen grade and ends it through GameManager, so the screen hears of it as in
 * play. It then steps fixed frames until the buttons are up, reads the texts, colours and sizes
 * while the result stands still, and makes the player's choice. Money is compared only after the
 * screen is gone and the coins have landed, because coins pay as they go. The fixture's dismissal
 * count shows that a result is reported once and not too early.
 */
#include "minigames/framework/win_lose_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ad_screens_view.h"
#include "content/needs_panel_view.h"
#include "minigames/framework/win_lose_view.h"
#include "progression/ab_manager.h"
#include "data/economy_data.h"
#include "core/game_manager.h"
#include "progression/current_economy_flags.h"
#include "progression/player_stats.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/win_lose_ui_test_scene.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/services/services.h"
#include "platform/text/culture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/text.h"
#include "services/ad_overlay.h"
#include "services/sdk_manager.h"
#include "ui/level_up_screen.h"
#include "ui/need_ui_element.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;
using namespace Velmora::Testing;

namespace {

// Compares channel by channel with a tolerance, since a colour brought back by a fade in float
// steps can miss its target by a rounding error.
void ExpectNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-3f);
    EXPECT_NEAR(a.g, b.g, 1e-3f);
    EXPECT_NEAR(a.b, b.b, 1e-3f);
    EXPECT_NEAR(a.a, b.a, 1e-3f);
}

using WinLoseUITest = ResultScreenScene;

// With overrideUI set, the screen passes the result on and shows nothing. The minigame carries
// both money and a need effect, so a payout by mistake would fail one of the last two checks.
TEST_F(WinLoseUITest, OverrideUIDismissesInTheSameCallWithoutPanelOrRewards) {
    Build();
    const NeedResourceData& need = GameData().needs.needs.at(0);
    GradedMinigame& alarm = MakeMinigame("Alarm", 100, 3);
    alarm.defaultData.positiveResourceEffects.push_back({&need, 0.5f});
    NeedResource* record = NeedsManager::Instance().GetNeed(need);
    ASSERT_NE(record, nullptr);
    // A quarter full leaves the need room to rise, so a reward applied by mistake cannot hide
    // behind a value that is already at its maximum.
    record->SetValue(record->GetMaxValue() * 0.25f);
    const float before = record->GetCurrentValue();
    const int32_t money = Money();

    size_t winEventsAtDismissal = 0;
    // The count is taken inside the dismissal handler. Reading it after the call would pass in
    // either order and prove nothing about which came first.
    Subscription order = WinLoseUI::OnWinScreenDismissed.Subscribe(
        [&](const Ref<Minigame>&) { winEventsAtDismissal = Recorder().Count("gameAnalytics", "design", "Alarm_Win"); });
    GameManager::OnMinigameComplete(&alarm, true);
    EXPECT_EQ(dismissed, 1) << "raised inside the completion call";
    EXPECT_EQ(winEventsAtDismissal, 1u) << "after the design event";
    ASSERT_NE(Recorder().Last("gameAnalytics", "design", "Alarm_Win"), nullptr);
    EXPECT_EQ(Recorder().Last("gameAnalytics", "design", "Alarm_Win")->value, 3.0);
    EXPECT_EQ(lastDismissed, &alarm);
    // Eight more seconds give a late opening, a coin or a second dismissal time to show up.
    app->RunSeconds(8.0);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(Shown(Velmora::WIN_LOSE_PANEL));
    EXPECT_FALSE(Shown(Velmora::WIN_LOSE_BACKDROP));
    EXPECT_EQ(record->GetCurrentValue(), before);
    EXPECT_EQ(Money(), money);
}

TEST_F(WinLoseUITest, AViewWithoutEveryPartDoesNotBindAndAnUnboundScreenPassesTheResultOn) {
    Build();
    // The built screen's own parts, less its title text and one of its flying stars.
    WinLoseUIView parts = ui->View();
    // One single part and one entry of a row are taken out to cover both kinds of check; a row is
    // reported with its count, here 2 of 3.
    parts.titleText = nullptr;
    parts.levelupStars.pop_back();
    GameObject& spareObject = GameObject::CreateWith<RectTransform>("Spare", &canvas->transform());
    WinLoseUI& spare = spareObject.AddComponent<WinLoseUI>();
    EXPECT_FALSE(spare.Bind(parts));
    // Both gaps must be logged by the one Bind call, so the check may not stop at the first
    // missing part.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "WinLoseUI view: the part \"titleText\" is missing"));
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "WinLoseUI view: the part \"levelupStars (2 of 3)\" is missing"));
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "the part \"titleImage\""));

    // A minigame's end reaching the unbound screen: nothing shows and nothing is paid, but the game is
    // told the result is gone, so it goes back to idle.
    const int32_t money = Money();
    GradedMinigame& game = MakeMinigame("Graded", 100, 3);
    // Called directly and not through GameManager, so the dismissal counted next can only come
    // from the spare screen.
    spare.HandleMinigameComplete(&game, false);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(lastDismissed, &game);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "WinLoseUI has no view"));
    EXPECT_FALSE(spare.Showing());
    app->RunSeconds(8.0);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(Money(), money);
    EXPECT_FALSE(Shown(Velmora::WIN_LOSE_PANEL)) << "the bound screen heard nothing";
}

// The three results run through one screen in turn, so each also checks that nothing of the one
// before is left over: stars, title colour or buttons.
TEST_F(WinLoseUITest, TitleAndStarsFollowTheGrade) {
    struct Case {
        int32_t grade;
        int32_t overrideAmount;
        const char* title;
        int filledStars;
        const char* money;  // the money line's text; earnMoney is 100
    };
    // No stars still pay 25 of the 100, and each star adds 25: two stars give 75, three give 100.
    // An override of -1 leaves the grade in force; in the last row the override of 3 beats the
    // grade of 0 for title, stars and money alike.
    const Case cases[] = {
        {0, -1, "Nice try!", 0, "<sprite=0 tint>25"},
        {2, -1, "Great job!", 2, "<sprite=0 tint>75"},
        {0, 3, "Great job!", 3, "<sprite=0 tint>100"},  // a skipped minigame
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::to_string(c.grade));
        GradedMinigame& game = MakeMinigame("Graded", 100, c.grade);
        game.overrideSuccessAmount = c.overrideAmount;
        GameManager::OnMinigameComplete(&game, false);
        // A choice before the buttons are up is no choice.
        ui->HandleContinuePressed();
        ui->HandleDoubleRewardComplete();
        ASSERT_TRUE(ButtonsUp());
        EXPECT_TRUE(Shown(Velmora::WIN_LOSE_DOUBLE));
        // The distance from the start of the table is the row's index, so as many results must be
        // dismissed as there were rows before this one. The early choices above have added none.
        EXPECT_EQ(dismissed, &c - cases);
        EXPECT_EQ(TextAt(Velmora::WIN_LOSE_TITLE), c.title);
        EXPECT_EQ(ui->View().titleImage->GetColor(),
                  c.filledStars > 0 ? ui->successImage.color : ui->niceTryImage.color);
        for (size_t i = 0; i < ui->View().starImages.size(); ++i) {
            // Slots fill from index 0: with two stars, slots 0 and 1 hold the filled glyph and
            // slot 2 keeps the outline.
            const bool filled = static_cast<int>(i) < c.filledStars;
            EXPECT_EQ(ui->View().starImages[i]->GetText(),
                      filled ? ui->starFilled.glyph : ui->starOutline.glyph)
                << i;
            // Filled stars have faded back to their own colour; empty ones never changed.
            ExpectNear(ui->View().starImages[i]->GetColor(),
                       filled ? ui->starFilled.color : ui->starOutline.color);
            // By now the slot's own text carries the filled glyph, so the star that dropped over
            // it must be switched off again.
            EXPECT_FALSE(ui->View().starImages_b[i]->Enabled()) << i;
        }
        EXPECT_TRUE(Shown(Velmora::WIN_LOSE_MONEY));
        EXPECT_EQ(TextAt(Velmora::WIN_LOSE_MONEY_AMOUNT), c.money);
        EXPECT_TRUE(Shown(Velmora::WIN_LOSE_DOUBLE));
        Tap(Velmora::WIN_LOSE_CONTINUE);
        // The next round starts with the screen gone and no coin in flight, so nothing of this
        // result reaches into it.
        ASSERT_TRUE(RunUntilSettled());
    }
    EXPECT_EQ(dismissed, 3);
}

TEST_F(WinLoseUITest, NeedIconsShowEachChangedNeedAndGoAtTheEnd) {
    Build();
    // The needs panel's element, as the main game registers it; the panel itself is not built, so every
    // element counted is this screen's.
    int initialised = 0;
    Content::RegisterNeedUIElementTemplate();
    // Two needs the player has, or one twice: an icon per entry either way.
    const std::vector<NeedResource>& records = NeedsManager::Instance().GetNeedResources();
    ASSERT_FALSE(records.empty());
    const NeedResourceData& first = records.front().Data();
    const NeedResourceData& second = records.back().Data();
    GradedMinigame& game = MakeMinigame("Chore", 0, 3);
    game.defaultData.positiveResourceEffects.push_back({&first, 1.0f});
    game.defaultData.negativeResourceEffects.push_back({&second, -0.2f});
    GameManager::OnMinigameComplete(&game, false);
    ASSERT_TRUE(ButtonsUp());
    Transform& icons = At(Velmora::WIN_LOSE_NEED_CHANGES).transform();
    EXPECT_EQ(icons.ChildCount(), 2);
    for (int i = 0; i < icons.ChildCount(); ++i) {
        NeedUIElement* element = icons.GetChild(i)->gameObject().GetComponent<NeedUIElement>();
        ASSERT_NE(element, nullptr);
        // An element without need data was spawned but not given its entry, so this count catches
        // what the child count alone would miss.
        if (element->NeedData() != nullptr) ++initialised;
    }
    EXPECT_EQ(initialised, 2);
    // No money: the card is shorter and shows no money line.
    EXPECT_FLOAT_EQ(ui->View().panelRect->Size().y, ui->defaultHeight - WinLoseUI::NO_MONEY_HEIGHT_CUT);
    EXPECT_FALSE(Shown(Velmora::WIN_LOSE_MONEY));
    EXPECT_TRUE(Shown(Velmora::WIN_LOSE_PRODUCTIVITY));

    Tap(Velmora::WIN_LOSE_CONTINUE);
    ASSERT_TRUE(RunUntilSettled());
    // The container is reused, so icons left behind would be added to those of the next result.
    EXPECT_EQ(icons.ChildCount(), 0);

    // Without the template the result still runs, with a logged reason and no icons.
    Resources::Clear();
    // Emptied so that the error found below can only come from this result. The first result did
    // find its template, so the error also shows that the earlier find is not relied on.
    Log::Clear();
    GradedMinigame& again = MakeMinigame("Chore2", 0, 3);
    again.defaultData.positiveResourceEffects.push_back({&first, 1.0f});
    GameManager::OnMinigameComplete(&again, false);
    ASSERT_TRUE(ButtonsUp());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "No need icon template"));
    EXPECT_EQ(icons.ChildCount(), 0);
    Tap(Velmora::WIN_LOSE_CONTINUE);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(dismissed, 2);
}

TEST_F(WinLoseUITest, ProductivityBarShowsTheRestoredNeed) {
    Build();
    const NeedResourceData& need = GameData().needs.needs.at(0);
    NeedsManager& needs = NeedsManager::Instance();
    // Every need starts at a fifth of its maximum, so restoring one of them moves the productivity
    // clearly. The recalculation that follows makes the value before belong to these levels.
    for (NeedResource& record : needs.GetNeedResources()) record.SetValue(record.GetMaxValue() * 0.2f);
    needs.CalculateProductivity();
    const float before = needs.ProductivityPercent();
    GradedMinigame& game = MakeMinigame("Coffee", 50, 3);
    game.defaultData.positiveResourceEffects.push_back({&need, 1.0f});
    GameManager::OnMinigameComplete(&game, false);
    ASSERT_TRUE(ButtonsUp());
    const float after = needs.ProductivityPercent();
    EXPECT_GT(after, before) << "the rewards were applied";
    // The two bars may differ while the animation runs, but both must rest on the recalculated
    // value once the buttons are up.
    EXPECT_FLOAT_EQ(ui->View().productivityFill->FillAmount(), after);
    EXPECT_FLOAT_EQ(ui->View().productivityFillFollow->FillAmount(), after);
    EXPECT_EQ(ui->View().productivityRate->GetText(),
              "$" + FormatNumber(needs.GetMoneyPerSecond(false), "0.0") + "/s");
    Tap(Velmora::WIN_LOSE_CONTINUE);
    ASSERT_TRUE(RunUntilSettled());
}

// Launches the minigame through the manager instead of making it by hand, so the dismissal has to
// lead to the copy's destruction and the return to idle.
TEST_F(WinLoseUITest, ThroughTheGameManagerTheCopyIsCleanedUpAfterContinue) {
    Build();
    // Build leaves the manager in the active state, so it is put back to idle before the launch.
    manager->SetGameState(GameState::IdleTask);
    MinigameDefinition definition;
    definition.minigameName = "Typing";
    definition.earnMoney = 40;
    // The builder attaches the test's own minigame class, whose grade stays at its default of 3.
    manager->minigames.push_back(std::make_shared<MinigameTemplate>(
        "Typing", definition, [](GameObject& root, const MinigameDefinition& data) {
            root.AddComponent<GradedMinigame>().SetDefinition(data);
        }));
    manager->GoToMinigame(0);
    Minigame* played = manager->activeMiniGame.Get();
    // The Ref turns null when the copy is destroyed, while the raw pointer keeps the address for
    // the comparison with lastDismissed. After the clean-up the raw pointer must not be followed.
    Ref<Minigame> copy = played;
    ASSERT_NE(copy, nullptr);
    copy->OnMinigameComplete(false);
    ASSERT_TRUE(ButtonsUp());
    EXPECT_EQ(manager->CurrentGameState(), GameState::ActiveTask);
    Tap(Velmora::WIN_LOSE_CONTINUE);
    ASSERT_TRUE(RunUntil([this] { return dismissed == 1; }));
    EXPECT_EQ(lastDismissed, played);
    // One more step gives the clean-up a frame to take effect before the Ref is read.
    app->Step();
    EXPECT_EQ(copy, nullptr) << "the launcher destroyed its copy";
    EXPECT_EQ(manager->CurrentGameState(), GameState::IdleTask);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(dismissed, 1);
}

// In chores mode each star is worth one experience point, or two when doubled. A result that
// brings a new level holds its dismissal back until the promotion screen is closed.
TEST_F(WinLoseUITest, ChoresModeAwardsStarsAsExperienceAndWaitsForThePromotion) {
    struct Case {
        bool doubled;
        int32_t starsShort;  // experience before the play: the first level's need less this; -1: none
        bool promoted;
    };
    // The first row starts 3 short, so three stars land exactly on the threshold, which has to
    // count as reached. The second starts from nothing and ends at 3 x 2 = 6.
    const Case cases[] = {
        {false, 3, true},   // three stars reach what the first level needs
        {true, -1, false},  // doubled: six experience, short of the first level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doubled ? "doubled" : "promoted");
        // A fresh run each time, so the level starts at 1.
        interfaceSystems.reset();
        // The interface systems were made on this engine, so they had to go first. The old app is
        // destroyed before the new one is made; assigning over it would leave two alive for a
        // moment.
        app.reset();
        HeadlessSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Listen();
        interfaceSystems = std::make_unique<InterfaceSystems>(app->GetEngine());
        Build(CHORES_GROUP);
        ASSERT_TRUE(ABManager::Instance().CurrentABVars().choresMode);
        ASSERT_FALSE(ABManager::Instance().CurrentABVars().choresImprovements1);
        PlayerStats& stats = PlayerStats::Instance();
        const int32_t need = GameData().economy.XPToNextLevel(1, CurrentEconomyFlags());
        ASSERT_GT(need, 6) << "the doubled case must stay short of a level";
        // With a need of 10, say, the first case would start at 7 and the play would bring it to
        // 10. The call must return false, so the set-up itself does not bring the level.
        ASSERT_FALSE(stats.AddXP(c.starsShort < 0 ? 0 : need - c.starsShort));
        // The counter belongs to the fixture and outlives the run, so it is cleared for each case.
        dismissed = 0;

        GradedMinigame& work = MakeMinigame("Calls", 100, 3, true);
        GameManager::OnMinigameComplete(&work, false);
        ASSERT_TRUE(ButtonsUp());
        EXPECT_FLOAT_EQ(ui->View().panelRect->Size().y, WinLoseUI::CHORES_PANEL_HEIGHT);
        EXPECT_FALSE(Shown(Velmora::WIN_LOSE_NEED_CHANGES));
        EXPECT_FALSE(Shown(Velmora::WIN_LOSE_PRODUCTIVITY));
        EXPECT_TRUE(Shown(Velmora::WIN_LOSE_MONEY)) << "a work minigame pays in chores mode";
        EXPECT_EQ(TextAt(Velmora::WIN_LOSE_CONTINUE_LABEL), "Continue");
        // Read while the buttons are up, before the choice is made, so the difference at the end
        // must be the full 100, or 200 when doubled.
        const int32_t money = Money();

        if (c.doubled) {
            // Calls the completion handler directly, so this case needs no ad to play.
            ui->HandleDoubleRewardComplete();
        } else {
            Tap(Velmora::WIN_LOSE_CONTINUE);
        }
        // Waits for the screen and not for the dismissal, because with a promotion the screen goes
        // first and the dismissal comes later.
        ASSERT_TRUE(RunUntil([this] { return !ui->Showing(); }));
        if (c.promoted) {
            EXPECT_EQ(stats.CurrentLevel(), 2);
            EXPECT_FALSE(Shown(Velmora::WIN_LOSE_PANEL)) << "hidden at once, without pulse and shrink";
            EXPECT_FALSE(Shown(Velmora::WIN_LOSE_BACKDROP));
            app->RunSeconds(3.0);
            EXPECT_EQ(dismissed, 0) << "the promotion screen is still up";
            // Raised by hand, as if the player had closed the promotion screen. The second raise
            // below must not report the same result again.
            LevelupScreen::OnLevelupScreenDismissed();
            EXPECT_EQ(dismissed, 1);
            LevelupScreen::OnLevelupScreenDismissed();
            EXPECT_EQ(dismissed, 1);
        } else {
            EXPECT_EQ(stats.CurrentLevel(), 1);
            EXPECT_EQ(stats.XP(), 6);
            EXPECT_EQ(dismissed, 1);
        }
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_EQ(Money() - money, c.doubled ? 200 : 100);
    }
}

// Money in chores mode hangs on workTask: the chore has earnMoney 100 but pays nothing, while its
// two stars give 2 experience. The failed work task is the reverse, with 25 money for no stars and
// no experience.
TEST_F(WinLoseUITest, AChoreInChoresModePaysNoMoneyAndZeroStarsEarnNoExperience) {
    Build(CHORES_GROUP);
    ASSERT_TRUE(ABManager::Instance().CurrentABVars().choresMode);
    const int32_t money = Money();
    const int32_t xp = PlayerStats::Instance().XP();
    GradedMinigame& chore = MakeMinigame("Dishes", 100, 2, false);
    GameManager::OnMinigameComplete(&chore, false);
    ASSERT_TRUE(ButtonsUp());
    EXPECT_FALSE(Shown(Velmora::WIN_LOSE_MONEY));
    Tap(Velmora::WIN_LOSE_CONTINUE);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(PlayerStats::Instance().XP(), xp + 2);

    GradedMinigame& failed = MakeMinigame("Calls", 100, 0, true);
    GameManager::OnMinigameComplete(&failed, false);
    ASSERT_TRUE(ButtonsUp());
    EXPECT_EQ(TextAt(Velmora::WIN_LOSE_MONEY_AMOUNT), "<sprite=0 tint>25");
    Tap(Velmora::WIN_LOSE_CONTINUE);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(PlayerStats::Instance().XP(), xp + 2);
    // Money was read before the first result, so the sum covers both: 0 from the chore and 25 from
    // the failed work task.
    EXPECT_EQ(Money() - money, 25);
    EXPECT_EQ(dismissed, 2);
}

}  // namespace
