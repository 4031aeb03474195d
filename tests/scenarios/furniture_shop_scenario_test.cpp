// An idle player of the group without quests furnishes the home through the furniture tab, end to end
// with a finger: a piece for money raises a need's maximum, a piece for the placeholder advertisement,
// and an upgrade once the piece it replaces is owned, each popping into the room (the upgrade hiding
// the older piece); the camera follows the zone buttons, and after a restart the shop and the room
// show the same pieces. With advertisements failing, the piece stays locked behind the error screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/framework/camera_system.h"
#include "needs/need_resource.h"
#include "furniture/spawnable_furniture.h"
#include "furniture/spawned_furniture_manager.h"
#include "needs/needs_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "support/furniture_shop_fixture.h"

using namespace Platform;
using namespace Velmora;

namespace {

class FurnitureShopScenario : public Testing::FurnitureShopFixture {
protected:
    static const Transform* ViewpointOf(FurnitureZone zone) {
        for (const FurnitureZoneCameraData& z : GameManager::Instance().zoneInfo) {
            if (z.zone == zone) return z.camTransform.Get();
        }
        return nullptr;
    }
    // The piece's room object is in the room and showing.
    static bool InRoom(const Furniture& f) {
        const GameObject* spawned = SpawnedFurnitureManager::Instance().SpawnedObject(f.uuid);
        return spawned != nullptr && spawned->ActiveInHierarchy();
    }
    static float CameraDistanceTo(const Transform& view) {
        return (GameManager::Instance().CamSystem()->transform().Position() - view.Position()).Magnitude();
    }
    static const NeedResource* NeedOf(const NeedResourceData& data) {
        for (const NeedResource& need : NeedsManager::Instance().GetNeedResources()) {
            if (need.EqualsData(data)) return &need;
        }
        return nullptr;
    }
    // A plain money piece of the first job that raises a need the player already has.
    static const Furniture& PieceRaisingANeed() {
        return First([](const Furniture& f) {
            return f.UnlockLevel(Vars()) == 1 && Way(f) == FurnitureUnlockWay::Money &&
                   f.ReplaceFurniture(Vars()) == nullptr && !f.FurnitureStatEffects.empty() &&
                   NeedOf(*f.FurnitureStatEffects.front().statType) != nullptr;
        }, "first-job piece raising a need");
    }
    void ShowZoneOf(const Furniture& f) {
        if (Menu().currentZone != f.furnitureZone) TapZone(f.furnitureZone);
        ASSERT_EQ(Menu().currentZone, f.furnitureZone);
    }
};

TEST_F(FurnitureShopScenario, AnIdlePlayerFurnishesTheHomeAndFindsItFurnishedAfterARestart) {
    // The pieces are found in the catalogue first; the player then starts at the level they need.
    LaunchPlayer();
    const Furniture& raising = PieceRaisingANeed();
    const Furniture& upgrade = Upgrade();
    const Furniture& older = Prerequisite(upgrade);
    const Furniture& ad = AdPiece();
    ASSERT_NE(&older, &raising) << "four different pieces";
    startLevel = std::max(upgrade.UnlockLevel(Vars()), ad.UnlockLevel(Vars()));
    startMoney = raising.Cost(Vars()) + older.Cost(Vars()) + upgrade.Cost(Vars()) + 5;
    LaunchPlayer();
    ASSERT_EQ(ABManager::ABGroupString(), "TESTA_1");
    ASSERT_FALSE(Vars().questSystem);
    PlayerStats& stats = PlayerStats::Instance();
    ASSERT_EQ(stats.Money(), startMoney);
    ASSERT_EQ(GameManager::Instance().zoneInfo.size(), 3u) << "a viewpoint for every zone";

    Tap(FurnitureTab());
    EXPECT_TRUE(Tabs().FurnitureTabSelected());
    RunSeconds(1.5f);
    EXPECT_TRUE(Shown(Idle(Content::FURNITURE_SHOP)));
    EXPECT_EQ(Menu().currentZone, FurnitureZone::Office);
    EXPECT_LT(CameraDistanceTo(*ViewpointOf(FurnitureZone::Office)), 0.01f) << "the shop looks at its zone";

    // For money: the price goes, the piece is in place and its need's maximum is higher.
    ShowZoneOf(raising);
    const FurnitureStatEffect& effect = raising.FurnitureStatEffects.front();
    const float maximumBefore = NeedOf(*effect.statType)->GetMaxValue();
    int32_t money = stats.Money();
    TapBuy(raising);
    EXPECT_TRUE(stats.IsFurnitureEquipped(raising));
    EXPECT_EQ(stats.Money(), money - raising.Cost(Vars()));
    EXPECT_NEAR(NeedOf(*effect.statType)->GetMaxValue(), maximumBefore + effect.value, 1e-4f);
    EXPECT_EQ(Entry(raising).State(), ShopEntryState::Owned);
    EXPECT_TRUE(Shown(Idle(Content::ShopEntryPath(raising.uuid) + "/" + Content::SHOP_ENTRY_OWNED)));
    EXPECT_EQ(Recorded().Last("gameAnalytics", "resource")->Field("itemType"), "Furniture");
    ASSERT_TRUE(InRoom(raising));
    EXPECT_TRUE(SpawnedFurnitureManager::Instance().SpawnedObject(raising.uuid)->GetComponent<SpawnableFurniture>()
                    ->PoppingIn());
    RunSeconds(1.5f);

    // The upgrade waits for the piece it replaces, which is bought first.
    ShowZoneOf(upgrade);
    EXPECT_EQ(Entry(upgrade).State(), ShopEntryState::WaitingForPrerequisite);
    ScrollTo(upgrade);
    EXPECT_TRUE(Shown(Idle(Content::ShopEntryPath(upgrade.uuid) + "/" + Content::SHOP_ENTRY_PREREQ_BANNER)));
    EXPECT_FALSE(Shown(BuyButtonOf(upgrade.uuid)));
    money = stats.Money();
    TapBuy(older);
    EXPECT_TRUE(stats.IsFurnitureEquipped(older));
    EXPECT_EQ(Entry(upgrade).State(), ShopEntryState::Buyable);
    TapBuy(upgrade);
    EXPECT_TRUE(stats.IsFurnitureEquipped(upgrade));
    EXPECT_TRUE(stats.IsFurnitureEquipped(older)) << "a replaced piece stays equipped";
    EXPECT_EQ(stats.Money(), money - older.Cost(Vars()) - upgrade.Cost(Vars()));
    EXPECT_TRUE(InRoom(upgrade));
    EXPECT_FALSE(InRoom(older)) << "the upgrade takes the older piece's place";

    // For the placeholder advertisement, watched to the end: free, and in place.
    ShowZoneOf(ad);
    money = stats.Money();
    TapBuy(ad);
    EXPECT_TRUE(LoadingShown());
    EXPECT_EQ(Recorded().Last("crash", "key", "LastAd")->Field("value"), "Furniture Unlock");
    WatchAdToTheEnd();
    EXPECT_TRUE(stats.IsFurnitureEquipped(ad));
    EXPECT_EQ(stats.Money(), money);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Entry(ad).State(), ShopEntryState::Owned);
    EXPECT_TRUE(InRoom(ad));

    // Every zone button moves the camera to its zone and lists that zone's pieces.
    for (FurnitureZone zone : {FurnitureZone::Bedroom, FurnitureZone::LivingRoom, FurnitureZone::Office}) {
        if (Menu().currentZone == zone) continue;
        TapZone(zone);
        RunSeconds(1.5f);
        EXPECT_LT(CameraDistanceTo(*ViewpointOf(zone)), 0.01f) << FurnitureZoneName(zone);
        for (const Furniture* f : Sorted()) {
            EXPECT_EQ(Shown(Idle(Content::ShopEntryPath(f->uuid))), f->furnitureZone == zone) << f->uuid;
        }
    }
    // Back to work, and the camera to the room.
    Tap(WorkTab());
    RunSeconds(1.5f);
    EXPECT_FALSE(Shown(Idle(Content::FURNITURE_SHOP)));
    EXPECT_LT(CameraDistanceTo(*GameManager::Instance().idleCameraTransform), 0.01f);

    // A restart: the same pieces are owned and the rest are not.
    const std::vector<const Furniture*> bought = {&raising, &older, &upgrade, &ad};
    const float maximumWithAll = NeedOf(*effect.statType)->GetMaxValue();
    EXPECT_GE(maximumWithAll, maximumBefore + effect.value - 1e-4f);
    app->Step(2);
    Relaunch();
    ASSERT_EQ(ABManager::ABGroupString(), "TESTA_1");
    OpenShop();
    for (const Furniture* f : Sorted()) {
        const bool owned = std::find(bought.begin(), bought.end(), f) != bought.end();
        EXPECT_EQ(PlayerStats::Instance().IsFurnitureEquipped(*f), owned) << f->uuid;
        EXPECT_EQ(Entry(*f).State() == ShopEntryState::Owned, owned) << f->uuid;
        // The same room: what was bought stands there, except the piece its upgrade replaced.
        EXPECT_EQ(InRoom(*f), owned && f != &older) << f->uuid;
    }
    EXPECT_NEAR(NeedOf(*effect.statType)->GetMaxValue(), maximumWithAll, 1e-4f)
        << "the pieces' effects are back with them";
}

TEST_F(FurnitureShopScenario, WithAdvertisementsFailingThePieceStaysLockedBehindTheErrorScreen) {
    LaunchPlayer();
    const Furniture& ad = AdPiece();
    startLevel = ad.UnlockLevel(Vars());
    adsFail = true;
    LaunchPlayer();
    OpenShop();
    ShowZoneOf(ad);

    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "first try" : "second try");
        TapBuy(ad);
        EXPECT_TRUE(LoadingShown());
        ASSERT_TRUE(RunUntil([this] { return ErrorShown(); }, 20.0f));
        EXPECT_FALSE(LoadingShown());
        EXPECT_FALSE(PlayerStats::Instance().IsFurnitureUnlocked(ad));
        EXPECT_FALSE(InRoom(ad));
        EXPECT_FALSE(Shown(Overlay(Velmora::PLACEHOLDER_AD_SCREEN)));
        Tap(Overlay(Velmora::AD_ERROR_CLOSE_BUTTON));
        EXPECT_FALSE(ErrorShown());
        EXPECT_EQ(Entry(ad).State(), ShopEntryState::Buyable);
        EXPECT_TRUE(Shown(BuyButtonOf(ad.uuid))) << "the piece is still on offer";
    }
}

}  // namespace
