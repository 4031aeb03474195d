/*
 * Runs the real money counter in a headless app with a fixed frame time, so that the look of a
 * bounce can be computed for an exact frame. The fixture builds the counter under a canvas and
 * steps once to let it start. The test then earns and spends money, comparing text, colours and
 * scale with the same easing curves the counter uses, and checks that it comes to rest.
 */
#include "ui/player_money_ui_element.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/money_counter_view.h"
#include "kit/palette.h"
#include "progression/player_stats.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "util/easing.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

// A power of two, so sums of frames are exact; eight of them make up the half-second bounce.
constexpr float FRAME = 1.0f / 16.0f;

void ExpectNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.a, b.a, 1e-4f);
}

class PlayerMoneyUIElementTest : public ::testing::Test {
protected:
    PlayerMoneyUIElementTest() {
        Log::SetEcho(false);
        HeadlessSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        // The counter reads PlayerStats as it starts, so the instances have to exist before it is
        // built and stepped.
        Velmora::Testing::CreatePersistentInstances();
        GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvasObject.AddComponent<Canvas>();
        Content::BuildMoneyCounter(canvasObject.transform());
        counter = GameObject::FindByPath("Canvas/MoneyCounter")->GetComponent<PlayerMoneyUIElement>();
        app->Step();
    }
    ~PlayerMoneyUIElementTest() override {
        app.reset();
    }

    std::unique_ptr<HeadlessApp> app;
    // Points into the app's scene and owns nothing, so it is not to be used once the app is reset.
    PlayerMoneyUIElement* counter = nullptr;
};

TEST_F(PlayerMoneyUIElementTest, ShowsTheMoneyAndBouncesInTheFlashColour) {
    ASSERT_NE(counter, nullptr);
    PlayerStats& stats = PlayerStats::Instance();
    EXPECT_EQ(counter->View().moneyText->GetText(), "<sprite=0 tint=1>" + stats.GetMoneyString());
    EXPECT_EQ(counter->textColorOrigin, Palette::MONEY);

    struct Case {
        bool spending;
        Color flash;
    };
    // Income comes first, so that its 1500 covers the 500 spent in the second case.
    for (const Case& c : {Case{false, PlayerMoneyUIElement::INCOME_FLASH},
                          Case{true, PlayerMoneyUIElement::SPENDING_FLASH}}) {
        SCOPED_TRACE(c.spending ? "spending" : "income");
        if (c.spending) {
            ASSERT_TRUE(stats.SpendMoney(500, "Test", "test"));
        } else {
            stats.AddMoneyNoAnalytics(1500, false);
        }
        // No frame has run since the change: the text is rewritten within the event itself.
        EXPECT_EQ(counter->View().moneyText->GetText(), "<sprite=0 tint=1>" + stats.GetMoneyString());
        EXPECT_TRUE(counter->Bouncing());
        app->Step(1);
        // Two frames into the half-second bounce: it takes its first step as it starts.
        const float t = 2.0f * FRAME / PlayerMoneyUIElement::BOUNCE_SECONDS;
        // Here t is 2 * 0.0625 / 0.5 = 0.25, for which the cubic curve gives 1 - 0.75^3 = 0.578.
        const float c01 = Easing::Cubic::Out(t);
        ExpectNear(counter->View().bg->GetColor(), Color::Lerp(c.flash, counter->bgColorOrigin, c01));
        ExpectNear(counter->View().moneyText->GetColor(),
                   Color::Lerp(Color::White(), counter->textColorOrigin, c01));
        EXPECT_NEAR(counter->View().moneyText->transform().LocalScale().x, 1.2f - 0.2f * Easing::Elastic::Out(t),
                    1e-5f);
        EXPECT_EQ(counter->View().bg->transform().LocalScale(), counter->View().moneyText->transform().LocalScale());
        // Twice the length of the bounce, which leaves room for the extra frame that ends it.
        app->RunSeconds(1.0);
        EXPECT_FALSE(counter->Bouncing());
        ExpectNear(counter->View().bg->GetColor(), counter->bgColorOrigin);
        ExpectNear(counter->View().moneyText->GetColor(), counter->textColorOrigin);
    }
    EXPECT_EQ(counter->View().moneyText->GetText(), "<sprite=0 tint=1>" + stats.GetMoneyString());
}

}  // namespace
