/*
 * Drives the experience bar through PlayerStats::AddXP and reads back the texts, fills and star
 * that the component sets in answer. The fixture starts a headless app with a fixed frame time,
 * creates the persistent instances, builds a bar from plain parts and steps one frame, so a test
 * begins with a bar that has already started. What the bar sets on the event itself is checked
 * straight after AddXP; what it animates needs app->Step to move time on.
 */
#include "ui/level_ui_element.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/economy_data.h"
#include "platform/app/engine.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/current_economy_flags.h"
#include "progression/player_stats.h"
#include "support/game_instances.h"
#include "support/group_flags.h"

using namespace Platform;
using namespace Velmora;

namespace {

// One frame is 0.05 s, so Step(3) covers 0.15 s and Step(20) a full second.
constexpr float FRAME = 1.0f / 20.0f;
// The star's green (0.7) and the interior's blue (0.5) lie between the 1 of a gain flash and the 0
// of a loss flash, so those channels tell rest, gain and loss apart.
const Color STAR{0.9f, 0.7f, 0.2f, 1.0f};
const Color INSIDE{1.0f, 0.9f, 0.5f, 1.0f};

// The bar from plain parts, so the test sees only the component's own behaviour.
class LevelUIElementTest : public ::testing::Test {
protected:
    LevelUIElementTest() {
        Log::SetEcho(false);
        HeadlessSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Velmora::Testing::CreatePersistentInstances();
        Velmora::Testing::SetGameMode(true);
        BuildBar();
        // Gives the bar its Start, which records the star's resting look; a pulse begun earlier
        // would have no true look to return to.
        app->Step();
    }

    // Built as a scene is: the bar wakes once it holds its parts.
    void BuildBar() {
        ConstructionScope building;
        GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& bar = Part("XPBar", canvas);
        LevelUIElementView parts;
        parts.fill = Part("Fill", bar).AddComponent<Image>();
        parts.fillFollow = Part("Follow", bar).AddComponent<Image>();
        parts.star = Part("Star", bar).AddComponent<Image>();
        parts.starInterior = Part("Interior", bar).AddComponent<Image>();
        // Coloured while the scope is still open, because the bar takes whatever it finds at its
        // start as the resting colours.
        parts.star->SetColor(STAR);
        parts.starInterior->SetColor(INSIDE);
        parts.levelText = Part("Level", bar).AddComponent<Text>();
        parts.jobTitle = Part("Title", bar).AddComponent<Text>();
        parts.nextJobTitle = Part("Next", bar).AddComponent<Text>();
        ui = &bar.AddComponent<LevelUIElement>();
        EXPECT_TRUE(ui->Bind(parts));
    }

    static GameObject& Part(const char* name, GameObject& parent) {
        GameObject& part = GameObject::CreateWith<RectTransform>(name);
        part.transform().SetParent(&parent.transform());
        return part;
    }

    const LevelUIElementView& View() const { return ui->View(); }
    // Half the experience the current level needs.
    static int32_t HalfALevel() {
        // Integer division rounds down, so twice this value is the whole need or one short of it.
        return GameData().economy.XPToNextLevel(PlayerStats::Instance().CurrentLevel(), CurrentEconomyFlags()) / 2;
    }

    std::unique_ptr<HeadlessApp> app;
    LevelUIElement* ui = nullptr;
};

TEST_F(LevelUIElementTest, ShowsTheLevelAndFollowsTheExperienceWithTheSlowerFill) {
    const EconomyBalance& economy = GameData().economy;
    EXPECT_EQ(View().levelText->GetText(), "1");
    EXPECT_EQ(View().jobTitle->GetText(), economy.CurrentJobTitle(1) + " <size=75%><alpha=#AA>LVL1");
    EXPECT_EQ(View().nextJobTitle->GetText(), economy.GetJobTitle(1));
    EXPECT_FLOAT_EQ(View().fill->FillAmount(), 0.0f);

    ASSERT_FALSE(PlayerStats::Instance().AddXP(HalfALevel()));
    const float percent = PlayerStats::Instance().CurrentXPPercent();
    // Leaves the follower room to be seen lagging: with a tiny percentage the two checks after
    // three frames would prove little.
    ASSERT_GT(percent, 0.3f);
    EXPECT_FLOAT_EQ(View().fill->FillAmount(), percent) << "the fill jumps to the new experience";
    app->Step(3);
    const float soon = View().fillFollow->FillAmount();
    EXPECT_GT(soon, 0.0f);
    EXPECT_LT(soon, percent) << "the follower glides behind it";
    app->Step(60);
    EXPECT_NEAR(View().fillFollow->FillAmount(), percent, 1e-3f);
    EXPECT_LE(View().fillFollow->FillAmount(), percent) << "and never overshoots";
}

TEST_F(LevelUIElementTest, TheStarPulsesInTheFlashColourAndComesBackToRest) {
    struct Case {
        const char* name;
        int32_t xp;
        Color flash;
    };
    // Both cases share one bar: the loss takes back the 5 gained before it and must start from a
    // star that the first pulse left at rest.
    for (const Case& c : {Case{"gain", 5, LevelUIElement::GAIN_FLASH}, Case{"loss", -5, LevelUIElement::LOSS_FLASH}}) {
        SCOPED_TRACE(c.name);
        PlayerStats::Instance().AddXP(c.xp);
        EXPECT_TRUE(ui->Pulsing());
        // At the pulse's peak the star is at its largest and wholly the flash colour.
        app->Step(static_cast<int>(LevelUIElement::PULSE_HALF_SECONDS / FRAME));
        // The half pulse of 0.25 s is five frames of 0.05 s, so the star is read at its turning
        // point.
        EXPECT_GT(View().star->transform().LocalScale().x, 1.2f);
        EXPECT_NEAR(View().star->GetColor().g, c.flash.g, 0.05f);
        EXPECT_NEAR(View().starInterior->GetColor().b, c.flash.b, 0.05f);
        // Only the second 0.25 s half is left, so a whole second runs well past the pulse's end.
        app->Step(20);
        EXPECT_FALSE(ui->Pulsing());
        EXPECT_FLOAT_EQ(View().star->transform().LocalScale().x, 1.0f);
        EXPECT_EQ(View().star->GetColor(), STAR);
        EXPECT_EQ(View().starInterior->GetColor(), INSIDE);
    }
}

TEST_F(LevelUIElementTest, APulseCutShortByHidingTheBarLeavesTheStarAtRest) {
    PlayerStats::Instance().AddXP(5);
    // After 0.15 s the star is still on its way to the peak at 0.25 s, so hiding the bar
    // interrupts a pulse that is visibly under way.
    app->Step(3);
    ASSERT_GT(View().star->transform().LocalScale().x, 1.0f);
    ui->gameObject().SetActive(false);
    EXPECT_FALSE(ui->Pulsing());
    EXPECT_FLOAT_EQ(View().star->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(View().star->GetColor(), STAR);
    ui->gameObject().SetActive(true);
    PlayerStats::Instance().AddXP(5);
    EXPECT_TRUE(ui->Pulsing()) << "it listens again once shown";
}

TEST_F(LevelUIElementTest, ALevelUpShowsTheNewJobAndAFullBarThatSettlesOnTheLeftOverExperience) {
    PlayerStats& stats = PlayerStats::Instance();
    // Passes the need by 3, or by 2 when the need is odd: a need of 101 gives 50 * 2 + 3 = 103. So
    // little is left over that the settled fill must end below one half.
    ASSERT_TRUE(stats.AddXP(HalfALevel() * 2 + 3));
    ASSERT_EQ(stats.CurrentLevel(), 2);
    const EconomyBalance& economy = GameData().economy;
    EXPECT_EQ(View().levelText->GetText(), "2");
    EXPECT_EQ(View().jobTitle->GetText(), economy.CurrentJobTitle(2) + " <size=75%><alpha=#AA>LVL2");
    EXPECT_EQ(View().nextJobTitle->GetText(), economy.GetJobTitle(2));
    EXPECT_FLOAT_EQ(View().fill->FillAmount(), 1.0f);
    // Twelve frames: the time the bar has to drop from full to the new level's own share.
    app->Step(static_cast<int>(0.6f / FRAME));
    EXPECT_FLOAT_EQ(View().fill->FillAmount(), stats.CurrentXPPercent());
    EXPECT_LT(View().fill->FillAmount(), 0.5f);
}

}  // namespace
