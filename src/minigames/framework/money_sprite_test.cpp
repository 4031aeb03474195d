/*
 * These tests spawn coins from the registered template under a canvas in a headless app and step
 * time by hand. One follows a coin through its whole flight, one takes two coins away early, and
 * one samples random directions. Payments are counted by the callbacks given to Init, so a missing
 * or repeated payment shows up in the total.
 */
#include "minigames/framework/money_sprite.h"

#include <gtest/gtest.h>

#include <memory>

#include "minigames/framework/win_lose_view.h"
#include "progression/ab_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

// A sixteenth of a second is exact in binary, so timers that add it up reach 1 without rounding
// error.
constexpr float FRAME = 1.0f / 16.0f;

class MoneySpriteTest : public ::testing::Test {
protected:
    // The log echo and the flag are set before the template is registered, and the flag is pinned
    // off so the step counts below do not depend on the group's setup.
    MoneySpriteTest() {
        Log::SetEcho(false);
        HeadlessSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Velmora::Testing::CreatePersistentInstances();
        ABManager::Instance().allGroups[ABManager::CurrentABGroup()].choresImprovements1 = false;
        GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvasObject.AddComponent<Canvas>();
        canvas = &canvasObject;
        coinTemplate = Velmora::RegisterMoneySpriteTemplate();
    }

    MoneySprite& Spawn() {
        GameObject& copy = coinTemplate->Spawn(&canvas->transform());
        MoneySprite* coin = copy.GetComponent<MoneySprite>();
        EXPECT_NE(coin, nullptr);
        EXPECT_NE(coin->rect, nullptr);
        return *coin;
    }

    std::unique_ptr<HeadlessApp> app;
    GameObject* canvas = nullptr;
    std::shared_ptr<const ObjectTemplate> coinTemplate;
};

TEST_F(MoneySpriteTest, SpreadsFliesToTheTargetAndPaysOnceOnArrival) {
    MoneySprite& coin = Spawn();
    // The plain reference dangles once the coin removes itself, while this handle turns null and
    // can be compared at the end.
    Ref<MoneySprite> handle = coin;
    Ref<GameObject> burst = coin.burstAnim;
    const Vector2 spread = coin.rect->AnchoredPosition() + Vector2(50, 0);
    const Vector2 target(300, 1700);
    int paid = 0;
    coin.Init(spread, target, [&paid] { ++paid; });

    // Half a second to spread (timer += 2 x delta), exactly onto the spread point.
    app->Step(8);
    EXPECT_FLOAT_EQ(coin.rect->AnchoredPosition().x, spread.x);
    EXPECT_FLOAT_EQ(coin.rect->AnchoredPosition().y, spread.y);
    // Another half to fly, shrinking to a quarter, landing on the target.
    app->Step(8);
    EXPECT_NEAR(coin.rect->Position().x, target.x, 1e-3f);
    EXPECT_NEAR(coin.rect->Position().y, target.y, 1e-3f);
    EXPECT_FLOAT_EQ(coin.rect->LocalScale().x, 0.25f);
    EXPECT_EQ(paid, 0);
    app->Step(1);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(coin.Arrived());
    EXPECT_FALSE(coin.images->ActiveSelf());
    EXPECT_TRUE(burst->ActiveSelf());
    app->RunSeconds(MoneySprite::BURST_SECONDS + 0.2);
    EXPECT_EQ(handle, nullptr) << "the coin removes itself after its burst";
    EXPECT_EQ(paid, 1);
}

TEST_F(MoneySpriteTest, ACoinTakenAwayMidFlightStillPaysOnce) {
    int paid = 0;
    MoneySprite& destroyed = Spawn();
    destroyed.Init({0, 0}, {500, 500}, [&paid] { ++paid; });
    MoneySprite& hidden = Spawn();
    // Paying 10 here and 1 above makes the total tell who paid: 11 means each coin paid once.
    hidden.Init({0, 0}, {500, 500}, [&paid] { paid += 10; });
    // Three frames bring the spread timer to 3 x 2/16 = 0.375, so neither coin can have landed.
    app->Step(3);
    EXPECT_EQ(paid, 0);
    Destroy(destroyed.gameObject());
    hidden.gameObject().SetActive(false);
    app->Step();
    EXPECT_EQ(paid, 11);
    // Showing the coin again and then destroying it gives it a second occasion to pay, which must
    // leave the total at 11.
    hidden.gameObject().SetActive(true);
    Destroy(hidden.gameObject());
    app->RunSeconds(2.0);
    EXPECT_EQ(paid, 11);
}

TEST_F(MoneySpriteTest, RandomDirectionsAreUnitLength) {
    for (int i = 0; i < 50; ++i) {
        const Vector2 d = MoneySprite::RandomDirection();
        EXPECT_NEAR(d.Magnitude(), 1.0f, 1e-4f);
    }
}

}  // namespace
